#pragma once

#include "platform/core/behaviour.h"

namespace bf {

// Makes a button pulse for ever: up to 1.15 times its size and back, a second each way.
class ButtonAnimation : public Behaviour {
  BF_COMPONENT(ButtonAnimation, Behaviour)
  void OnFirstFrame() override;
};

}  // namespace bf
