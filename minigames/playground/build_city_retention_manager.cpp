/*
 * Ties the playground's sellers to the saved progress. The first frame restores earlier purchases
 * and then subscribes to the buttons and to each seller's onUnlock, so that a purchase writes the
 * whole list again. A purchase is stored by its position in _objs, so changing that order changes
 * what an old save unlocks.
 */
#include "minigames/playground/build_city_retention_manager.h"

#include "flow/game_manager.h"
#include "flow/saved_progress.h"
#include "minigames/playground/build_city_protectors_manager.h"
#include "platform/services/analytics_service.h"
#include "platform/services/service_hub.h"
#include "platform/ui/button.h"

namespace bf {

void BuildCityRetentionManager::OnFirstFrame() {
  // Restoring goes through OnUnlock, which does not raise onUnlock, so loading writes nothing
  // back.
  LoadObjs();
  if (saved::kPlaygroundTutorial.Read(GetPrefs()) != 0)
    if (SceneObject* hint = _continueTutUI.Get()) hint->SetActive(true);
  if (Button* b = _goBackButton.Get())
    b->onClick.Subscribe(Bound(this, &BuildCityRetentionManager::OnGoBack));
  if (Button* b = _continueButton.Get())
    b->onClick.Subscribe(Bound(this, &BuildCityRetentionManager::OnContinue));
  for (auto& obj : _objs)
    if (BuildCityProtectorsManager* o = obj.Get())
      o->onUnlock.Subscribe(Bound(this, &BuildCityRetentionManager::SaveObjs));
}

void BuildCityRetentionManager::OnGoBack() {
  if (GameManager* gm = GameManager::Instance.Get()) gm->GetNextLevel();
}

void BuildCityRetentionManager::OnContinue() {
  if (SceneObject* hint = _continueTutUI.Get()) hint->SetActive(false);
  // The stored flag lets the event out once: after the 1 is written, later presses only hide the
  // hint.
  if (saved::kPlaygroundTutorial.Read(GetPrefs()) == 0) {
    GetEngine().Services().Analytics().DesignEvent("Entered_Playground");
    saved::kPlaygroundTutorial.Write(GetPrefs(), 1);
  }
}

void BuildCityRetentionManager::LoadObjs() {
  std::string stored = saved::kUnlockedObjs.Read(GetPrefs());
  // The indices are used on _objs unchecked, so the parser is given the list's size and must keep
  // them below it.
  for (int index : ParseIndexList(stored, static_cast<int>(_objs.size())))
    if (BuildCityProtectorsManager* o = _objs[static_cast<size_t>(index)].Get()) o->OnUnlock();
}

void BuildCityRetentionManager::SaveObjs() {
  std::vector<bool> unlocked;
  // An empty reference still adds a false, which keeps the later positions in step with _objs.
  for (auto& obj : _objs)
    unlocked.push_back(obj && obj->Unlocked);
  saved::kUnlockedObjs.Write(GetPrefs(), FormatUnlockedObjs(unlocked));
}

}  // namespace bf
