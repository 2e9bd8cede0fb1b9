/*
 * Advances real and scaled time each frame and pays scaled time out as fixed physics steps.
 */
#include "platform/core/clock.h"

namespace bf {

void Clock::SetTimeScale(float scale) {
  if (scale < 0) scale = 0;
  if (scale == timeScale_) return;
  timeScale_ = scale;
  timeScaleChanged.Invoke(scale);
}

void Clock::BeginFrame(double unscaledDelta) {
  ++frame_;
  unscaledDelta_ = unscaledDelta;
  unscaledTime_ += unscaledDelta;
  delta_ = unscaledDelta * timeScale_;
  time_ += delta_;
  physicsBacklog_ += delta_;
}

bool Clock::TakePhysicsStep() {
  // A backlog of 0.05 s pays two steps and keeps 0.01 s for later frames.
  if (physicsBacklog_ + kEpsilon < kPhysicsStep) return false;
  physicsBacklog_ -= kPhysicsStep;
  return true;
}

}  // namespace bf
