/*
 * Runs the chest offer by switching parts of one panel on and off. TryShowChest opens it and
 * schedules the decline button, the unlock button passes TryOpenChest to a rewarded ad, and the
 * decline and continue buttons both end in CloseChest. Which hats are locked, and the unlocking
 * itself, belong to the ShopUIManager on the same object. References that are not set are skipped.
 */
#include "meta/chest_controller.h"

#include "meta/shop_ui_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "services/ads_manager.h"
#include "services/game_sounds.h"
#include "services/sound_manager.h"

namespace bf {

namespace {
void Show(Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void ChestController::ShowButton(Ref<Button>& button, bool shown) {
  if (Button* b = button.Get()) b->Object().SetActive(shown);
}

void ChestController::OnFirstFrame() {
  if (Button* b = _unlockChestButton.Get())
    b->onClick.Subscribe(Bound(this, &ChestController::OnUnlockPressed));
  if (Button* b = _noThanksButton.Get())
    b->onClick.Subscribe(Bound(this, &ChestController::CloseChest));
  if (Button* b = _continueButton.Get())
    b->onClick.Subscribe(Bound(this, &ChestController::CloseChest));
}

void ChestController::OnUnlockPressed() {
  if (AdsManager* ads = AdsManager::Instance.Get())
    ads->ShowRewardedAd(Bound(this, &ChestController::TryOpenChest), nullptr);
}

bool ChestController::CanUnlockChest() {
  auto* shop = Object().Get<ShopUIManager>();
  return shop && !shop->GetLockedItems().empty();
}

bool ChestController::TryShowChest() {
  if (!CanUnlockChest()) return false;
  // Every offer starts closed, whatever the last one was left showing.
  CloseChest();
  Show(_chestUI, true);
  ShowButton(_unlockChestButton, true);
  Ref<ChestController> self(this);
  declineReveal_ = GetTweens().DelayedCall(Object(), 2.0f, [self] {
    if (self) self->ShowButton(self->_noThanksButton, true);
  });
  return true;
}

void ChestController::TryOpenChest() {
  auto* shop = Object().Get<ShopUIManager>();
  // Checked again because the ad ends some time after the offer was made, and the last locked hat
  // may be gone by then.
  if (!shop || !CanUnlockChest()) return;
  // An ad finished within two seconds of the offer would otherwise let the delayed call show the
  // decline button beside the continue button.
  declineReveal_.Kill();
  SoundManager::Play(sounds::kChestOpen);
  Show(_unlockedChest, true);
  Show(_lockedChest, false);
  ShowButton(_unlockChestButton, false);
  ShowButton(_noThanksButton, false);
  ShowButton(_continueButton, true);
  // This already saves and wears the hat, so the continue button only has to close the panel. The
  // pointer leads into the shop's own list.
  Item* item = shop->UnlockRandom();
  if (Image* image = _unlockedChestItemImage.Get(); image && item)
    image->sprite = item->UnlockedIcon;
  if (Label* name = _unlockedChestItemName.Get(); name && item) name->text = item->Name + "!";
}

void ChestController::CloseChest() {
  declineReveal_.Kill();
  Show(_chestUI, false);
  ShowButton(_continueButton, false);
  Show(_unlockedChest, false);
  Show(_lockedChest, true);
  ShowButton(_noThanksButton, false);
}

}  // namespace bf
