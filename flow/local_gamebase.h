#pragma once

#include "platform/core/behaviour.h"

namespace bf {

class TimerUIController;

// The base of every mini-game manager: the one thing the game manager knows about a challenge
// scene. Exactly one per challenge scene. The game manager calls StartGame half a second after
// the tap that starts the challenge; the mini-game reports its result once through
// GameManager::EndGame.
class LocalGamebase : public Behaviour {
  BF_COMPONENT(LocalGamebase, Behaviour)

  // The scene's challenge timer; empty means no time limit.
  Ref<TimerUIController> timer;

  virtual void StartGame() = 0;
};

}  // namespace bf
