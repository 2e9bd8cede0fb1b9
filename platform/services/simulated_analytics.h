#pragma once

#include <optional>

#include "platform/services/analytics_service.h"
#include "platform/services/remote_config.h"

namespace bf {

class Engine;
class ServiceScheduler;

// Analytics that writes every event to the trace (`analytics` {kind, status, level} or
// {kind, name}) and delivers remote configuration when told to: now, or 1 s after the service
// was initialised, as a fetch on start-up would.
class SimulatedAnalytics : public AnalyticsService {
 public:
  SimulatedAnalytics(Engine& engine, ServiceScheduler& scheduler);

  // The service has fetched `config`: it replaces what was there, the configuration is ready
  // and the subscribers are told, in subscription order.
  void DeliverRemoteConfig(RemoteConfig config);
  // Delivers `config` 1 s after Initialize (at once, if that moment has passed).
  void ScheduleRemoteConfig(RemoteConfig config);

  void Initialize() override;
  void ProgressionEvent(ProgressionStatus status, std::string_view level) override;
  void DesignEvent(std::string_view name) override;
  Event<>& RemoteConfigUpdated() override { return remoteConfigUpdated_; }
  bool IsRemoteConfigReady() const override { return ready_; }
  std::string RemoteValue(std::string_view key, std::string_view defaultValue) const override;
  void ListenToAdRevenue() override;

 private:
  void WarnIfNotInitialized();
  void ScheduleDelivery();

  Engine& engine_;
  ServiceScheduler& scheduler_;
  Event<> remoteConfigUpdated_;
  RemoteConfig config_;
  bool ready_ = false;
  std::optional<double> initializedAt_;
  std::optional<RemoteConfig> scheduled_;
};

}  // namespace bf
