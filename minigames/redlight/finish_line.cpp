/*
 * Sorts what enters the trigger by its Controller first and by the "Player" tag second, so a
 * tagged body that has a Controller dances and does not reach the runner's branch.
 */
#include "minigames/redlight/finish_line.h"

#include "characters/ai_controller.h"
#include "flow/game_manager.h"
#include "minigames/redlight/red_light_game.h"
#include "minigames/redlight/shoot_enemy_manager.h"
#include "minigames/runner/multiply_game.h"
#include "platform/physics/collider.h"

namespace bf {

void FinishLine::OnTriggerEnter(Collider& other) {
  SceneObject& body = other.Object();
  if (auto* contestant = body.Get<Controller>()) {
    contestant->StartDancing();
    ShootEnemyManager* sniper = ShootEnemyManager::Instance.Get();
    // Asked after StartDancing, so that the contestant that has just arrived can count among the
    // dancers.
    if (body.Get<AIController>() && sniper && sniper->AreAllAIsDancing())
      if (RedLightGame* game = RedLightGame::Instance.Get()) game->EndGame(false);
  } else if (body.CompareTag("Player")) {
    // The multiply runner's finish: the crowd stops and the challenge is won.
    if (auto* runner = FindByType<MultiplyGame>()) runner->gameEnded = true;
    // The false means not lost, and it is sent even when no MultiplyGame is found.
    if (GameManager* gm = GameManager::Instance.Get()) gm->EndGame(false);
  }
}

}  // namespace bf
