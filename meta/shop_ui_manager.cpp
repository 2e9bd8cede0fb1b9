/*
 * Keeps the list of hats, which of them are unlocked and which one is worn. The first frame
 * connects the buttons and events, restores the saved ids and then sets the state of the paid
 * button. Both ways to unlock, money and a rewarded ad, end in UnlockRandom, which marks the hat,
 * wears it and appends its id to the save. The worn hat is remembered here because each scene has
 * its own character, which has to be dressed again after every load.
 */
#include "meta/shop_ui_manager.h"

#include "flow/game_manager.h"
#include "flow/saved_progress.h"
#include "meta/hat_controller.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/ads_manager.h"
#include "ui/tutorial_controller_ui.h"

namespace bf {

void ShopUIManager::OnFirstFrame() {
  sceneLoadedSubscription_ =
      GetEngine().sceneLoaded.Subscribe(Bound(this, &ShopUIManager::OnSceneLoaded));
  if (GameManager* gm = GameManager::Instance.Get())
    moneySubscription_ =
        gm->OnMoneyUpdate.Subscribe(Bound(this, &ShopUIManager::UpdateUnlockButton));
  if (Button* b = UnlockRandomAd.Get())
    b->onClick.Subscribe(Bound(this, &ShopUIManager::OnAdUnlock));
  if (Button* b = UnlockRandomNormal.Get())
    b->onClick.Subscribe(Bound(this, &ShopUIManager::OnPaidUnlock));
  if (Button* b = xCloseButton.Get()) {
    Ref<ShopUIManager> self(this);
    b->onClick.Subscribe([self] {
      if (self) self->ShowHideShop(false);
    });
  }
  for (size_t i = 0; i < Items.size(); ++i) {
    Button* b = Items[i].ItemButton.Get();
    if (!b) continue;
    Ref<ShopUIManager> self(this);
    int id = static_cast<int>(i);
    b->onClick.Subscribe([self, id] {
      if (self) self->WearHat(id);
    });
  }
  // Has to come before the paid button is updated, since that depends on whether a hat is still
  // locked.
  LoadSave();
  // The money may already pay for an unlock before it ever changes.
  if (GameManager* gm = GameManager::Instance.Get()) UpdateUnlockButton(gm->Money());
}

// Both events belong to other objects, so the ids kept from subscribing are needed to detach from
// them.
void ShopUIManager::OnDestroy() {
  GetEngine().sceneLoaded.Unsubscribe(sceneLoadedSubscription_);
  if (GameManager* gm = GameManager::Instance.Get())
    gm->OnMoneyUpdate.Unsubscribe(moneySubscription_);
}

void ShopUIManager::OnAdUnlock() {
  AdsManager* ads = AdsManager::Instance.Get();
  if (!ads) return;
  Ref<ShopUIManager> self(this);
  ads->ShowRewardedAd(
      [self] {
        if (self) self->UnlockRandom();
      },
      nullptr);
}

void ShopUIManager::OnPaidUnlock() {
  GameManager* gm = GameManager::Instance.Get();
  // The price is taken first, and a refused payment unlocks nothing. Having something left to
  // unlock is not checked here; it rests on the button being disabled once no hat is locked.
  if (gm && gm->RemoveMoney(defaultUnlockPrice)) UnlockRandom();
}

void ShopUIManager::WearHat(int id) {
  // Recorded even when the scene has no HatController, so the next scene that has one still gets
  // the hat.
  wornHat_ = id;
  if (auto* hats = FindByType<HatController>()) hats->ActivateHats(id);
  for (size_t i = 0; i < Items.size(); ++i)
    if (SceneObject* mark = Items[i].WornMark.Get()) mark->SetActive(static_cast<int>(i) == id);
}

void ShopUIManager::OnSceneLoaded(int /*index*/) {
  // Every scene's character is made bare; the player's hat goes on it.
  if (wornHat_ >= 0) WearHat(wornHat_);
}

void ShopUIManager::ShowHideShop(bool t) {
  SceneObject* panel = ShopUI.Get();
  if (panel) {
    // Opening grows the panel from zero to full size, so the scale must be reset each time;
    // otherwise a second opening would start at full size.
    panel->GetTransform().SetLocalScale(Vec3(0));
    panel->SetActive(t);
  }
  if (t) {
    if (panel) GetTweens().Scale(*panel, Vec3(1), 0.5f).SetEase(Ease::OutBounce);
    if (auto* tutorial = FindByType<TutorialControllerUI>()) tutorial->ShowTutorialUI(false, 0);
  }
  ShopOpen = t;
}

void ShopUIManager::Unlock(Item& item) {
  if (Button* b = item.ItemButton.Get()) b->interactable = true;
  item.Unlocked = true;
  if (Image* icon = item.ItemIcon.Get()) {
    icon->sprite = item.UnlockedIcon;
    icon->Object().SetActive(true);
  }
}

void ShopUIManager::DisableUnlockButtons() {
  if (Button* b = UnlockRandomAd.Get()) b->interactable = false;
  if (Button* b = UnlockRandomNormal.Get()) b->interactable = false;
}

void ShopUIManager::LoadSave() {
  std::string stored = saved::kShopHats.Read(GetPrefs());
  // Ids that do not fit the item list are ignored.
  std::vector<int> ids = ParseIndexList(stored, static_cast<int>(Items.size()));
  // A repeated id does no harm here, as unlocking twice sets the same state.
  for (int id : ids)
    Unlock(Items[static_cast<size_t>(id)]);
  // The hat worn last is not stored, so a launch picks one of the unlocked hats at random.
  if (!ids.empty())
    WearHat(ids[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(ids.size())))]);
  // An empty list has no locked hats either; the first test keeps that from counting as everything
  // unlocked.
  if (!Items.empty() && GetLockedItems().empty()) DisableUnlockButtons();
}

std::vector<Item*> ShopUIManager::GetLockedItems() {
  std::vector<Item*> locked;
  // Taken by reference because the result points into Items; the pointers hold only until that
  // list is resized.
  for (auto& item : Items)
    if (!item.Unlocked) locked.push_back(&item);
  return locked;
}

Item* ShopUIManager::UnlockRandom() {
  std::vector<Item*> locked = GetLockedItems();
  Item* unlocked = nullptr;
  if (!locked.empty()) {
    unlocked = locked[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(locked.size())))];
    Unlock(*unlocked);
    // The distance from the start of the list is the id: the third item gives 2.
    int id = static_cast<int>(unlocked - Items.data());
    WearHat(id);
    // Reads the stored list again and adds to its end, so "0,3" becomes "0,3,5" after unlocking 5.
    saved::kShopHats.Write(GetPrefs(), AppendShopHat(saved::kShopHats.Read(GetPrefs()), id));
  }
  if (GetLockedItems().empty()) DisableUnlockButtons();
  return unlocked;
}

void ShopUIManager::UpdateUnlockButton(double money) {
  // Exactly the price is enough: at 150, money of 150 enables the button and 149 does not.
  if (Button* b = UnlockRandomNormal.Get())
    b->interactable = money >= defaultUnlockPrice && !GetLockedItems().empty();
}

}  // namespace bf
