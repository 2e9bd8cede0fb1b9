#pragma once

#include <string_view>

namespace bf {

// Local notifications shown by the device while the game is in the background.
class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // With `cancelPending`, the game's notifications that have not been shown yet are removed.
  virtual void Initialize(bool cancelPending) = 0;
  virtual void Send(std::string_view title, std::string_view text, int delayMinutes,
                    std::string_view smallIcon, std::string_view largeIcon,
                    std::string_view customData) = 0;
};

}  // namespace bf
