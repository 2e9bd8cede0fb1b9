#pragma once

#include "minigames/shared/controller.h"

namespace bf {

// The contestant the player steers: it runs while the press is held and stops when it is
// released, striking a pose. A press still held half a second into a red light kills it, which
// loses the challenge; crossing the finish line wins it.
class PlayerController : public Controller {
  BF_COMPONENT(PlayerController, Controller)

  // How long a press may still be held into a red light.
  static constexpr float kRedGraceSeconds = 0.5f;

  bool finishedGame = false;

  void OnFrame() override;
  // A computer contestant the player runs into is thrown up into the air.
  void OnTriggerEnter(Collider& other) override;
  // Dies of moving on red, unless DieOf named another cause.
  void Die() override;
  void DieOf(const char* loseReason);
  void StartDancing() override;

 private:
  // The press under way began on a button: it is the button's, not a run.
  bool pressOnControl_ = false;
  const char* loseReason_ = nullptr;
};

}  // namespace bf
