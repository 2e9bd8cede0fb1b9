#pragma once

#include <cstdint>

#include "platform/core/event.h"

namespace bf {

// Frame time, game time and the time scale. Game time and the physics step run on scaled
// time (the scale is 0 while a full-screen ad shows); unscaled time is real time since launch.
class Clock {
 public:
  static constexpr double kPhysicsStep = 0.02;
  // Tolerance for "due" comparisons, so that 60 frames of 1/60 s reach 1 s.
  static constexpr double kEpsilon = 1e-7;

  float DeltaTime() const { return static_cast<float>(delta_); }
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  double Time() const { return time_; }
  double UnscaledTime() const { return unscaledTime_; }
  int64_t FrameCount() const { return frame_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  float PhysicsStep() const { return static_cast<float>(kPhysicsStep); }

  // Told when the time scale actually changes.
  Event<float> timeScaleChanged;

  // The driver's unscaled duration of the frame that begins; the first frame passes 0.
  void BeginFrame(double unscaledDelta);
  // True (and one step consumed) while a physics step is due in this frame.
  bool TakePhysicsStep();

 private:
  double delta_ = 0;
  double unscaledDelta_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double physicsBacklog_ = 0;
  int64_t frame_ = -1;
  float timeScale_ = 1;
};

}  // namespace bf
