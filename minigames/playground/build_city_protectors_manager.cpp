/*
 * Sells one object for money: a press either takes the price, switches the objects over and raises
 * onUnlock, or briefly shows the shared note. OnUnlock does the switching alone, so a saved
 * purchase can be restored through it without paying again.
 */
#include "minigames/playground/build_city_protectors_manager.h"

#include "flow/game_manager.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace bf {

void BuildCityProtectorsManager::OnFirstFrame() {
  WorldButtonInteract::OnFirstFrame();
  if (Button* b = _button.Get())
    if (SceneObject* first = b->Object().Child(0))
      if (auto* label = first->Get<Label>())
        label->text = _buttonMessage + " for $" + std::to_string(_itemPrice);
}

void BuildCityProtectorsManager::OnButtonClick() {
  GameManager* gm = GameManager::Instance.Get();
  if (gm && gm->Money() - _itemPrice >= 0) {
    gm->SetMoney(gm->Money() - _itemPrice);
    // Unlocked has to be set before the event runs, because the subscribed save step reads it.
    OnUnlock();
    onUnlock.Invoke();
  } else if (SceneObject* note = _notEnoughMoney.Get()) {
    // The player is told why nothing happened; a second press starts the moment again.
    note->SetActive(true);
    // Drops the hiding still pending from an earlier press: with presses at 0 and 1 s the note
    // goes at 2.5 s, not 1.5 s.
    GetTweens().Kill(*note);
    Ref<SceneObject> shown(note);
    GetTweens().DelayedCall(*note, kNotEnoughMoneySeconds, [shown] {
      if (SceneObject* n = shown.Get()) n->SetActive(false);
    });
  }
  Log("Clicked on " + (_button ? _button->Name() : Name()));
}

void BuildCityProtectorsManager::OnUnlock() {
  Unlocked = true;
  if (SceneObject* o = _gmToUnlock.Get()) o->SetActive(true);
  if (SceneObject* o = _gmToHide.Get()) o->SetActive(false);
  if (Button* b = _button.Get()) b->Object().SetActive(false);
}

}  // namespace bf
