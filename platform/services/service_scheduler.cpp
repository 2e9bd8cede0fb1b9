#include "platform/services/service_scheduler.h"

#include <utility>

#include "platform/core/clock.h"

namespace bf {

double ServiceScheduler::Now() const {
  return clock_.UnscaledTime();
}

void ServiceScheduler::After(double seconds, std::function<void()> call) {
  At(Now() + seconds, std::move(call));
}

void ServiceScheduler::At(double unscaledTime, std::function<void()> call) {
  // A multimap keeps equal keys in insertion order, which is the tie rule.
  due_.emplace(unscaledTime, std::move(call));
}

void ServiceScheduler::RunDue(double unscaledNow) {
  while (!due_.empty() && due_.begin()->first <= unscaledNow + Clock::kEpsilon) {
    std::function<void()> call = std::move(due_.begin()->second);
    due_.erase(due_.begin());
    call();
  }
}

}  // namespace bf
