/*
 * Passes its own object to MultiplyGame when a collider tagged Player enters, and ignores other
 * colliders.
 */
#include "minigames/multiply_runner/runner_zone.h"

#include "minigames/multiply_runner/multiply_game.h"
#include "platform/physics/collider.h"

namespace bf {

void RunnerZone::OnTriggerEnter(Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  if (auto* game = FindByType<MultiplyGame>()) game->MoveAIsTo(Object());
}

}  // namespace bf
