#pragma once

#include "flow/local_gamebase.h"
#include "platform/core/behaviour.h"

namespace bf {

// A challenge that its player wins by crossing the finish line as a body tagged "Player" that is
// no contestant (the multiply runner): told first, then the game manager ends the challenge.
class FinishLineGoal : public LocalGamebase {
  BF_COMPONENT(FinishLineGoal, LocalGamebase)

  virtual void OnPlayerFinished() = 0;
};

// The finish trigger across a course: a contestant that enters it dances (the player's dance
// wins the red-light challenge), and in the sniper challenge the last computer contestant to
// finish or fall wins it. A player that is no contestant wins the scene's FinishLineGoal.
class FinishLine : public Behaviour {
  BF_COMPONENT(FinishLine, Behaviour)

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace bf
