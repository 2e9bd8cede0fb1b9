#pragma once

#include "platform/core/behaviour.h"

namespace bf {

// The finish trigger across a course: a contestant that enters it dances (the player's dance
// wins the red-light challenge), and in the sniper challenge the last computer contestant to
// finish or fall wins it. The multiply runner's player (a body tagged "Player", no contestant)
// wins the runner there.
class FinishLine : public Behaviour {
  BF_COMPONENT(FinishLine, Behaviour)

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace bf
