#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/ref.h"

namespace bf {

class Behaviour;
class Clock;

// Delayed invocations bound to a behaviour: an operation run once after a delay of scaled game
// time, dropped with its behaviour. Separate from the tweening service, whose cancel-all
// leaves these alone.
class InvokeScheduler {
 public:
  explicit InvokeScheduler(const Clock& clock) : clock_(clock) {}

  void Schedule(Behaviour& owner, std::function<void()> call, float seconds);
  void CancelAllOf(const Behaviour& owner);
  bool IsPending(const Behaviour& owner) const;
  // Runs the invocations that are due, in the order they fall due (ties in scheduling order).
  void RunDue();

 private:
  struct Entry {
    uint64_t order;
    double due;
    Ref<Behaviour> owner;
    const Behaviour* ownerKey;
    std::function<void()> call;
    bool cancelled;
  };
  const Clock& clock_;
  std::vector<Entry> entries_;
  uint64_t lastOrder_ = 0;
};

}  // namespace bf
