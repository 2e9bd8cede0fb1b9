#pragma once

#include "platform/core/behaviour.h"

namespace bf {

// The zone near the runner's finish: its children are the points, and the player's entry
// spends one follower on each of them.
class RunnerZone : public Behaviour {
  BF_COMPONENT(RunnerZone, Behaviour)

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace bf
