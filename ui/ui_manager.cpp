/*
 * Switches the game's screens, fills in their texts and answers their buttons. The first frame
 * subscribes the button handlers; ActivateMenu then swaps screens and grows in the buttons that
 * appear late. The handlers that leave a finished level, some after an ad, pay any money first,
 * then cancel the tweens, then ask the game manager for the next level or a reload. Callbacks
 * given to ads look the game manager up again and check that this object still exists.
 */
#include "ui/ui_manager.h"

#include <string>

#include "flow/game_manager.h"
#include "flow/text_format.h"
#include "meta/chest_controller.h"
#include "meta/shop_ui_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "services/ads_manager.h"
#include "services/game_sounds.h"
#include "services/sound_manager.h"
#include "ui/local_ui_manager.h"
#include "ui/reward_multiplier_bar.h"
#include "ui/tutorial_controller_ui.h"

namespace bf {

namespace {
void SetScale(Button* button, float s) {
  if (button) button->GetTransform().SetLocalScale(Vec3(s));
}
}  // namespace

void UIManager::OnFirstFrame() {
  SetScale(continueButton.Get(), 0);
  if (Button* b = continueButton.Get()) b->onClick.Subscribe(Bound(this, &UIManager::OnContinue));
  GameManager* gm = GameManager::Instance.Get();
  // Hidden by scale only when a revive can be offered; ActivateMenu then grows it in on the lose
  // screen. Otherwise it keeps its size and can be used at once.
  if (gm && gm->CanRevive) SetScale(recontinueButton.Get(), 0);
  if (Button* b = recontinueButton.Get()) b->onClick.Subscribe(Bound(this, &UIManager::OnRetry));
  if (Button* b = getXMoney.Get())
    b->onClick.Subscribe(Bound(this, &UIManager::OnXMoneyClickCallback));
  if (Button* b = _reviveButton.Get()) b->onClick.Subscribe(Bound(this, &UIManager::OnRevive));
  if (Button* b = shopButton.Get()) b->onClick.Subscribe(Bound(this, &UIManager::OnShop));
}

// The HUD belongs to the scene and comes from its LocalUIManager; other ids index Menus. An id out
// of range gives null, which ActivateMenu skips, so such an id can stand for "no screen".
SceneObject* UIManager::ScreenOf(int id) const {
  if (id == kHud) {
    LocalUIManager* local = LocalUIManager::Instance.Get();
    return local ? local->GameUI.Get() : nullptr;
  }
  if (id < 0 || static_cast<size_t>(id) >= Menus.size()) return nullptr;
  return Menus[static_cast<size_t>(id)].Get();
}

void UIManager::GrowIn(Button& button) {
  // The two-second delay leaves the other choices on the screen alone for a while before this
  // button appears.
  GetTweens().Scale(button.Object(), Vec3(1), 1.0f).SetDelay(2.0f).SetEase(Ease::OutBounce);
}

void UIManager::ActivateMenu(int id, int idToDisable) {
  // Shown before hidden, so passing the same id twice leaves that screen off.
  if (SceneObject* show = ScreenOf(id)) show->SetActive(true);
  if (SceneObject* hide = ScreenOf(idToDisable)) hide->SetActive(false);
  // The chest is offered on the win screen only; whichever way the player leaves it, the
  // offer goes too, or its card would stay over the next level.
  if (idToDisable == kWinScreen)
    if (auto* chest = Object().Get<ChestController>()) chest->CloseChest();
  // The tutorial hints point at the start menu's buttons; without the menu their dim layer
  // would only darken the challenge.
  if (idToDisable == kStartMenu)
    if (auto* tutorial = FindByType<TutorialControllerUI>()) tutorial->HideAll();
  if (id == kLoseScreen) {
    GameManager* gm = GameManager::Instance.Get();
    if (!gm || !gm->CanRevive) return;
    if (Button* revive = _reviveButton.Get()) revive->Object().SetActive(true);
    if (Button* retry = recontinueButton.Get()) {
      // Back to nothing first, so the button grows in anew at each loss.
      SetScale(retry, 0);
      GrowIn(*retry);
    }
  }
  // The button starts from the zero scale set in the first frame and again by OnContinue.
  if (id == kWinScreen)
    if (Button* b = continueButton.Get()) GrowIn(*b);
}

void UIManager::ShowNoConnectionUI(bool t) {
  if (SceneObject* notice = _noConnectionUI.Get()) notice->SetActive(t);
}

void UIManager::SetInstructionsText(const std::string& text) {
  if (Label* label = _instructionsText.Get()) label->text = text;
}

void UIManager::PlaceStartText(float y) {
  if (SceneObject* group = startText.Get()) group->GetTransform().SetLocalPosition({0, y, 0});
}

void UIManager::SetLoseReason(std::string_view reason) {
  if (Label* label = loseReasonText.Get()) label->text = reason;
}

void UIManager::ChangeChallengeUI(int challengeNmb) {
  if (Label* label = challengeUIText.Get())
    label->text = "Challenge " + std::to_string(challengeNmb);
}

void UIManager::UpdateMoney(double initialMoney, double money) {
  // A scene load shows the amount a count-up may already be heading for (the one at launch
  // runs through the start-up scene's own load): that count-up goes on.
  if (initialMoney == money && countUp_.IsActive() && countUpTo_ == money) return;
  // An older count-up would go on writing its own amounts into the same label.
  countUp_.Kill();
  countUpTo_ = money;
  Label* label = moneyUI.Get();
  if (!label) return;
  label->text = FormatF0(static_cast<float>(initialMoney));
  // The label may be gone before the half second is over, so the tween holds a reference it can
  // test.
  Ref<Label> target(label);
  // Only a gain has the coin sound; a purchase counts down without it.
  if (money > initialMoney) SoundManager::Play(sounds::kCoins);
  countUp_ = GetTweens().Value(label->Object(), static_cast<float>(initialMoney),
                               static_cast<float>(money), 0.5f, [target](float v) {
                                 if (target) target->text = FormatF0(v);
                               });
}

// Ends the tweens of the whole game, not just those of the UI, so call it only when the level is
// about to be left.
void UIManager::CancelAll() {
  GetTweens().KillAll();
}

void UIManager::OnContinue() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  // Stops the needle but ignores its value: this button pays the plain 50.
  if (auto* bar = FindByType<BarTest>()) bar->StopAndGetValue(false);
  SetScale(continueButton.Get(), 0);
  // With a threshold of 2, challenges 0 and 1 go straight on, and from 2 an interstitial comes
  // first.
  if (gm->currentChallenge < gm->ShowAdsAfterXChallenges) {
    gm->AddMoney(50);
    CancelAll();
    gm->GetNextLevel();
    return;
  }
  Log("It's higher than 2 Continue");
  Ref<UIManager> self(this);
  AdsManager::ShowInterstitialOrEnd([self] {
    GameManager* g = GameManager::Instance.Get();
    if (!self || !g) return;
    g->AddMoney(50);
    self->CancelAll();
    g->GetNextLevel();
  });
}

// The needle is held before the ad is asked for and read only when the ad ends, so the sweep
// cannot move the reward in between. A failed ad stops the bar too, but pays the plain 50.
void UIManager::OnXMoneyClickCallback() {
  Log("Clicked on reward");
  // The reward pays what was on show at the tap.
  if (auto* bar = FindByType<BarTest>()) bar->Hold();
  Ref<UIManager> self(this);
  auto onFail = [self] {
    if (!self) return;
    if (auto* bar = self->FindByType<BarTest>()) bar->StopAndGetValue(false);
    self->OnXMoneyEndFailCallback();
  };
  AdsManager::ShowRewardedOrFail(Bound(this, &UIManager::OnXMoneyEndCallback), onFail);
}

void UIManager::OnXMoneyEndCallback() {
  Log("Test");
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  // Stays 1 in a scene without the bar, which pays 50; a multiplier of 3.5 pays 175.
  float multiplier = 1;
  if (auto* bar = FindByType<BarTest>()) multiplier = bar->StopAndGetValue(true);
  gm->AddMoney(static_cast<double>(multiplier * 50.0f));
  CancelAll();
  gm->GetNextLevel();
}

// Also the last step of a successful revive, so it must not rely on the reward bar being there.
void UIManager::OnXMoneyEndFailCallback() {
  Log("Test 1");
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  gm->AddMoney(50);
  CancelAll();
  gm->GetNextLevel();
}

void UIManager::OnRetry() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  // Hidden under the same condition that makes ActivateMenu grow it in again.
  if (gm->CanRevive) SetScale(recontinueButton.Get(), 0);
  if (gm->currentChallenge >= gm->ShowAdsAfterXChallenges) {
    Log("It's higher than 2 Recontinue");
    // With SkipFailAd set, control falls through to the plain reload below.
    if (!gm->SkipFailAd) {
      Ref<UIManager> self(this);
      AdsManager::ShowInterstitialOrEnd([self] {
        GameManager* g = GameManager::Instance.Get();
        if (!self || !g) return;
        self->CancelAll();
        g->ReloadLevel();
      });
      // The ad's callback does the reload, so the one below must not run as well.
      return;
    }
  }
  CancelAll();
  gm->ReloadLevel();
}

// A watched ad does not replay the level: it swaps the lose screen for the start menu, pays 50 and
// moves on to the next level. A failed one reloads the level and pays nothing.
void UIManager::OnRevive() {
  Ref<UIManager> self(this);
  auto onSuccess = [self] {
    if (!self) return;
    self->ActivateMenu(kStartMenu, kLoseScreen);
    self->OnXMoneyEndFailCallback();
  };
  auto onFail = [self] {
    GameManager* g = GameManager::Instance.Get();
    if (!self || !g) return;
    self->CancelAll();
    g->ReloadLevel();
  };
  AdsManager::ShowRewardedOrFail(onSuccess, onFail);
}

void UIManager::OnShop() {
  // The shop is looked up on this same object, so a press does nothing if it is not attached here.
  if (auto* shop = Object().Get<ShopUIManager>()) shop->ShowHideShop(true);
}

}  // namespace bf
