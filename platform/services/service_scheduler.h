#pragma once

#include <functional>
#include <map>

namespace bf {

class Clock;

// The simulated services' one timeline: callbacks due at an unscaled time, run from the hub's
// Dispatch in due order (ties in the order they were scheduled). Unscaled, because the outside
// world does not stop while the game's time scale is 0.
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
  const Clock& clock_;
  std::multimap<double, std::function<void()>> due_;
};

}  // namespace bf
