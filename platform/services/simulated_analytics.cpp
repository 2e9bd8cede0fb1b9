/*
 * Records analytics events in the engine's trace and delivers remote configuration through the
 * scheduler. Initialize and ScheduleRemoteConfig may come in either order: both call
 * ScheduleDelivery, which acts once there is a start time and a waiting config. RemoteValue
 * answers from the config delivered last.
 */
#include "platform/services/simulated_analytics.h"

#include <algorithm>
#include <utility>

#include "platform/core/engine.h"
#include "platform/services/service_scheduler.h"

namespace bf {

namespace {
constexpr double kFetchSeconds = 1.0;
}  // namespace

SimulatedAnalytics::SimulatedAnalytics(Engine& engine, ServiceScheduler& scheduler)
    : engine_(engine), scheduler_(scheduler) {}

void SimulatedAnalytics::Initialize() {
  if (initializedAt_) return;
  initializedAt_ = scheduler_.Now();
  ScheduleDelivery();
}

// Only logs; the callers go on to trace the event all the same.
void SimulatedAnalytics::WarnIfNotInitialized() {
  // The real service drops events sent before it started; the game must never do that.
  if (!initializedAt_) engine_.Log("Analytics event sent before the service was initialised");
}

void SimulatedAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view level) {
  WarnIfNotInitialized();
  engine_.Trace(TraceRecord("analytics")
                    .Add("kind", "progression")
                    .Add("status", ProgressionStatusName(status))
                    .Add("level", level));
}

void SimulatedAnalytics::DesignEvent(std::string_view name) {
  WarnIfNotInitialized();
  engine_.Trace(TraceRecord("analytics").Add("kind", "design").Add("name", name));
}

std::string SimulatedAnalytics::RemoteValue(std::string_view key,
                                            std::string_view defaultValue) const {
  auto it = config_.find(key);
  return it == config_.end() ? std::string(defaultValue) : it->second;
}

void SimulatedAnalytics::ListenToAdRevenue() {
  engine_.Log("Analytics service listens to ad revenue");
}

void SimulatedAnalytics::DeliverRemoteConfig(RemoteConfig config) {
  // The config and the flag are set before the event, so listeners already read the new values.
  config_ = std::move(config);
  ready_ = true;
  remoteConfigUpdated_.Invoke();
}

void SimulatedAnalytics::ScheduleRemoteConfig(RemoteConfig config) {
  scheduled_ = std::move(config);
  ScheduleDelivery();
}

void SimulatedAnalytics::ScheduleDelivery() {
  if (!initializedAt_ || !scheduled_) return;
  // Initialised at 2 s, a config scheduled at 2.4 s is due at 3 s; one scheduled at 10 s is due at
  // once, on the next dispatch.
  double due = std::max(*initializedAt_ + kFetchSeconds, scheduler_.Now());
  scheduler_.At(due, [this, config = std::move(*scheduled_)]() mutable {
    DeliverRemoteConfig(std::move(config));
  });
  // Moving the value out leaves the optional engaged, so the reset is what marks that nothing is
  // waiting.
  scheduled_.reset();
}

}  // namespace bf
