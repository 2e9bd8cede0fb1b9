#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/render/texture.h"

namespace bf {

class Button;
class Image;

// One hat of the shop. Its index in the shop's list is its id everywhere.
struct Item {
  Ref<Button> ItemButton;
  Ref<Image> ItemIcon;
  const Sprite* UnlockedIcon = nullptr;
  bool Unlocked = false;
  // What the player calls the hat ("Top hat"), and what shows on its button while it is worn.
  std::string Name;
  Ref<SceneObject> WornMark;
};

// The hat shop: random hats unlocked for money or a rewarded ad, saved and worn. While it is
// open no challenge can start.
class ShopUIManager : public Behaviour {
  BF_COMPONENT(ShopUIManager, Behaviour)

  Ref<Button> UnlockRandomAd;
  Ref<Button> UnlockRandomNormal;
  Ref<SceneObject> ShopUI;
  Ref<Button> xCloseButton;
  std::vector<Item> Items;
  bool ShopOpen = false;
  double defaultUnlockPrice = 150;

  void OnFirstFrame() override;
  void OnDestroy() override;

  void ShowHideShop(bool t);
  void LoadSave();
  std::vector<Item*> GetLockedItems();
  // Unlocks, saves and wears a random locked hat; null when none was locked.
  Item* UnlockRandom();
  void UpdateUnlockButton(double money);

 private:
  void Unlock(Item& item);
  // Wears the hat from now on, on the current scene's character and every later one.
  void WearHat(int id);
  void OnSceneLoaded(int index);
  void DisableUnlockButtons();
  void OnPaidUnlock();
  void OnAdUnlock();

  size_t moneySubscription_ = 0;
  size_t sceneLoadedSubscription_ = 0;
  // The hat the player wears: -1 for none. Kept for the whole run, not stored.
  int wornHat_ = -1;
};

}  // namespace bf
