/*
 * Keeps timed callbacks in a binary heap inside a vector, so the next one due is at the front.
 */
#include "platform/services/service_scheduler.h"

#include <algorithm>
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
  due_.push_back({unscaledTime, scheduled_++, std::move(call)});
  std::push_heap(due_.begin(), due_.end(), Later);
}

void ServiceScheduler::RunDue(double unscaledNow) {
  while (!due_.empty() && due_.front().time <= unscaledNow + Clock::kEpsilon) {
    std::pop_heap(due_.begin(), due_.end(), Later);
    // The entry is taken out before its call runs, because the call may schedule more and so
    // reorder or reallocate `due_`.
    std::function<void()> call = std::move(due_.back().call);
    due_.pop_back();
    call();
  }
}

}  // namespace bf
