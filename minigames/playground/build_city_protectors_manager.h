#pragma once

#include <string>

#include "minigames/playground/world_button_interact.h"
#include "platform/core/event.h"

namespace bf {

// A purchasable object of the playground: its world button shows its name and price, and a
// press with enough money buys it for good.
class BuildCityProtectorsManager : public WorldButtonInteract {
  BF_COMPONENT(BuildCityProtectorsManager, WorldButtonInteract)

  int _itemPrice = 0;
  Ref<SceneObject> _gmToUnlock;
  Ref<SceneObject> _gmToHide;
  std::string _buttonMessage;
  // Shown for a moment when a press finds too little money; optional, shared by the sellers.
  Ref<SceneObject> _notEnoughMoney;
  bool Unlocked = false;
  // Run after a purchase; the playground adds its save step.
  Event<> onUnlock;

  void OnFirstFrame() override;
  void OnButtonClick() override;
  // The unlocked look, without charging or saving.
  void OnUnlock();

  static constexpr float kNotEnoughMoneySeconds = 1.5f;
};

}  // namespace bf
