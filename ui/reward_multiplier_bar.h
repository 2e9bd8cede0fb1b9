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

  void OnPhysicsStep() override;
};

}  // namespace bf
