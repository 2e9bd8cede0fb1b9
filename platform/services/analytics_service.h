#pragma once

#include <string>
#include <string_view>

#include "platform/core/event.h"

namespace bf {

enum class ProgressionStatus { Start, Complete, Fail };
// "start", "complete", "fail".
std::string_view ProgressionStatusName(ProgressionStatus status);

// Game analytics with remote configuration: events go out fire-and-forget; configuration
// arrives whenever the service has fetched it.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  // Called once, before any event.
  virtual void Initialize() = 0;
  virtual void ProgressionEvent(ProgressionStatus status, std::string_view level) = 0;
  virtual void DesignEvent(std::string_view name) = 0;

  // Told on the main thread each time new remote configuration has arrived.
  virtual Event<>& RemoteConfigUpdated() = 0;
  virtual bool IsRemoteConfigReady() const = 0;
  // The remote text of `key`, or `defaultValue` when the key is absent.
  virtual std::string RemoteValue(std::string_view key, std::string_view defaultValue) const = 0;

  // From now on the service takes the ad service's impression revenue by itself.
  virtual void ListenToAdRevenue() = 0;
};

}  // namespace bf
