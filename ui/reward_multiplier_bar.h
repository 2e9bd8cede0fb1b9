#pragma once

#include "platform/core/behaviour.h"

namespace bf {

class Label;

// The swinging needle of the win screen that sets the reward multiplier. The needle is this
// object; its angle is its rotation about the axis out of the screen.
class BarTest : public Behaviour {
  BF_COMPONENT(BarTest, Behaviour)

  Ref<Label> coins;
  Ref<Label> getX;
  bool isBarRunning = false;
  float currentValue = 0;
  int direction = 0;
  float val = 0;

  void StartBar();
  float StopAndGetValue(bool collectButton);
  float GetValue(bool collectButton) const;
  // The player has asked for the multiplier the labels show: the needle stops where they were
  // last drawn from, so that StopAndGetValue(true) pays exactly that, however far the sweep
  // would have gone on in between.
  void Hold();
  // The multiplier the reward pays at progress `v` of a sweep.
  static float MultiplierAt(float v);
  // The needle's two ends.
  static constexpr float kEndAngle = 40.0f;

  void OnPhysicsStep() override;

 private:
  // The sweep's progress the labels were last drawn from.
  float shownValue_ = 0;
};

}  // namespace bf
