#include "platform/core/invoke_scheduler.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/clock.h"

namespace bf {

void InvokeScheduler::Schedule(Behaviour& owner, std::function<void()> call, float seconds) {
  entries_.push_back({++lastOrder_, clock_.Time() + std::max(0.0f, seconds), Ref<Behaviour>(owner),
                      &owner, std::move(call), false});
}

void InvokeScheduler::CancelAllOf(const Behaviour& owner) {
  for (auto& e : entries_)
    if (e.ownerKey == &owner) e.cancelled = true;
}

bool InvokeScheduler::IsPending(const Behaviour& owner) const {
  for (auto& e : entries_)
    if (e.ownerKey == &owner && !e.cancelled) return true;
  return false;
}

void InvokeScheduler::RunDue() {
  double now = clock_.Time() + Clock::kEpsilon;
  // Invocations scheduled while these run wait for the next frame, even with no delay.
  uint64_t newest = lastOrder_;
  // Run in due order without sorting the list each frame: pick the earliest due entry until
  // none is due. The list is short.
  for (;;) {
    Entry* next = nullptr;
    for (auto& e : entries_) {
      if (e.cancelled || e.due > now || e.order > newest) continue;
      if (!next || e.due < next->due || (e.due == next->due && e.order < next->order)) next = &e;
    }
    if (!next) break;
    next->cancelled = true;
    auto call = std::move(next->call);
    if (next->owner) call();
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace bf
