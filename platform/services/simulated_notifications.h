#pragma once

#include "platform/services/notification_service.h"

namespace bf {

class Engine;

// Local notifications that are only written to the trace: `notification` {action "send",
// title, text, delay_minutes} or {action "cancel_all"}. Nothing is ever shown.
class SimulatedNotifications : public NotificationService {
 public:
  explicit SimulatedNotifications(Engine& engine) : engine_(engine) {}

  void Initialize(bool cancelPending) override;
  void Send(std::string_view title, std::string_view text, int delayMinutes,
            std::string_view smallIcon, std::string_view largeIcon,
            std::string_view customData) override;

 private:
  Engine& engine_;
};

}  // namespace bf
