#pragma once

namespace bf {

// Whether the swap really waits for the display. Some drivers take a swap interval and then
// return from every swap at once (the software rasteriser on X through EGL), which would leave
// the game drawing as fast as it can; frames shown one after another, each sooner than the
// display refreshes, say so, and the window then keeps to the game's rate itself.
class VsyncWatch {
 public:
  // How many shown frames in a row, each sooner than the display's refresh allows, prove
  // that the swap does not wait: a few come sooner while the driver's queue of frames fills.
  static constexpr int kFastFramesInARow = 8;

  explicit VsyncWatch(double refreshSeconds) : refreshSeconds_(refreshSeconds) {}

  // The time from the start of a shown frame to the start of the next.
  void Add(double seconds) {
    // Three quarters of a refresh leaves room for the clock's and the scheduler's jitter.
    fast_ = seconds < 0.75 * refreshSeconds_ ? fast_ + 1 : 0;
    if (fast_ >= kFastFramesInARow) holds_ = false;
  }
  // False for good once the swaps were seen not to wait.
  bool Holds() const { return holds_; }

 private:
  double refreshSeconds_;
  int fast_ = 0;
  bool holds_ = true;
};

}  // namespace bf
