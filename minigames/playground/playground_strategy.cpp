/*
 * Each call makes at most one successful press, trying in order the locked objects the money
 * covers, the hint's continue button and the way back.
 */
#include "minigames/playground/playground_strategy.h"

#include "bot/bot_context.h"
#include "flow/game_manager.h"
#include "minigames/playground/build_city_protectors_manager.h"
#include "minigames/playground/build_city_retention_manager.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"

namespace bf {

void PlaygroundStrategy::Play(BotContext& context) {
  Engine& engine = context.GetEngine();
  GameManager* gm = GameManager::Instance.Get();
  auto* manager = engine.FindByType<BuildCityRetentionManager>();
  if (!gm || !manager || leaving_) return;
  for (const Ref<BuildCityProtectorsManager>& ref : manager->_objs) {
    BuildCityProtectorsManager* object = ref.Get();
    // A price equal to the money is enough: with 50 in hand an object at 50 is tried and one at 51
    // is passed over.
    if (!object || object->Unlocked || gm->Money() < object->_itemPrice) continue;
    // A button the hint covers waits until the hint is gone.
    if (Button* button = object->_button.Get(); button && context.Press(*button)) return;
  }
  if (SceneObject* hint = manager->_continueTutUI.Get(); hint && hint->ActiveInHierarchy()) {
    if (Button* next = manager->_continueButton.Get()) context.Press(*next);
    return;
  }
  // The result of the press is kept, so a failed one is tried again on the next call, while a
  // successful one stops later calls at the check above.
  if (Button* back = manager->_goBackButton.Get()) leaving_ = context.Press(*back);
}

}  // namespace bf
