#pragma once

#include "platform/core/behaviour.h"
#include "platform/tween/tween_service.h"

namespace bf {

class Button;
class Image;
class Label;

// The reward chest offered after a win while a hat is still locked: a rewarded ad opens it and
// unlocks a random hat through the shop.
class ChestController : public Behaviour {
  BF_COMPONENT(ChestController, Behaviour)

  Ref<SceneObject> _chestUI;
  Ref<SceneObject> _unlockedChest;
  Ref<SceneObject> _lockedChest;
  Ref<Button> _unlockChestButton;
  Ref<Button> _continueButton;
  Ref<Button> _noThanksButton;
  Ref<Image> _unlockedChestItemImage;
  // Names the hat won beside its icon; optional.
  Ref<Label> _unlockedChestItemName;

  void OnFirstFrame() override;

  bool TryShowChest();
  bool CanUnlockChest();
  void TryOpenChest();
  void CloseChest();

 private:
  void OnUnlockPressed();
  void ShowButton(Ref<Button>& button, bool shown);

  // The pending reveal of the decline button; dropped when the offer ends before it.
  Tween declineReveal_;
};

}  // namespace bf
