#pragma once

#include "platform/core/behaviour.h"

namespace bf {

// The confetti burst of a won challenge: every direct child carries a particle effect.
class ConfettiController : public Behaviour {
  BF_COMPONENT(ConfettiController, Behaviour)
  void ActivateConfetti();
};

}  // namespace bf
