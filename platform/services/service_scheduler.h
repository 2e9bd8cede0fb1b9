#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace bf {

class Clock;

// The simulated services' one timeline: callbacks due at an unscaled time, run from the hub's
// Dispatch in due order (ties in the order they were scheduled). Unscaled, because the outside
// world does not stop while the game's time scale is 0. The calls wait in a heap whose room is
// kept, so a steady game that keeps asking (the internet probe) allocates nothing for them.
class ServiceScheduler {
 public:
  explicit ServiceScheduler(const Clock& clock) : clock_(clock) {}

  double Now() const;
  // Runs `call` at the first dispatch at least `seconds` of unscaled time from now; 0 means
  // the next dispatch, never inside the caller.
  void After(double seconds, std::function<void()> call);
  void At(double unscaledTime, std::function<void()> call);
  // Runs everything due by `unscaledNow`, including what those calls schedule for then.
  void RunDue(double unscaledNow);

 private:
  struct Due {
    double time;
    uint64_t order;
    std::function<void()> call;
  };
  // The heap's order: the earliest first, then the first scheduled.
  static bool Later(const Due& a, const Due& b) {
    return a.time != b.time ? a.time > b.time : a.order > b.order;
  }

  const Clock& clock_;
  std::vector<Due> due_;
  uint64_t scheduled_ = 0;
};

}  // namespace bf
