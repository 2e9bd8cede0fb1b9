/*
 * Sorts what crosses the line into contestants, which dance, and a plain tagged player, whose
 * crossing ends the challenge as won.
 */
#include "minigames/shared/finish_line.h"

#include "flow/game_manager.h"
#include "minigames/shared/ai_controller.h"
#include "minigames/shared/red_light_game.h"
#include "minigames/shared/shoot_enemy_manager.h"
#include "platform/physics/collider.h"

namespace bf {

void FinishLine::OnTriggerEnter(Collider& other) {
  SceneObject& body = other.Object();
  // Tested before the tag, because the red-light player carries both a Controller and the tag
  // "Player".
  if (auto* contestant = body.Get<Controller>()) {
    contestant->StartDancing();
    ShootEnemyManager* sniper = ShootEnemyManager::Instance.Get();
    // Checked only for computer contestants: the player's own StartDancing already ends the game.
    if (body.Get<AIController>() && sniper && sniper->AreAllAIsDancing())
      if (RedLightGame* game = RedLightGame::Instance.Get()) game->EndGame(false);
  } else if (body.CompareTag("Player")) {
    if (auto* goal = FindByType<FinishLineGoal>()) goal->OnPlayerFinished();
    if (GameManager* gm = GameManager::Instance.Get()) gm->EndGame(false);
  }
}

}  // namespace bf
