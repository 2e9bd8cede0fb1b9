#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/tween/tween_service.h"

namespace bf {

class Button;
class Label;

// Switches the screens (start menu, the scene's HUD, win and lose screens) and runs the flows
// behind their buttons: continue, reward, retry and revive. Also the money counter, the
// challenge label, the instructions and the no-connection notice.
class UIManager : public Behaviour {
  BF_COMPONENT(UIManager, Behaviour)

  // Menu ids: 0 start menu, 1 the scene's HUD (never an entry here), 2 win, 3 lose.
  static constexpr int kStartMenu = 0;
  static constexpr int kHud = 1;
  static constexpr int kWinScreen = 2;
  static constexpr int kLoseScreen = 3;

  std::vector<Ref<SceneObject>> Menus;
  Ref<Button> continueButton;
  Ref<Button> recontinueButton;
  Ref<Button> shopButton;
  Ref<Button> getXMoney;
  Ref<Button> _reviveButton;
  Ref<Label> moneyUI;
  Ref<Label> challengeUIText;
  Ref<Label> _instructionsText;
  // The start menu's call to tap, hidden until a tap can start a challenge.
  Ref<Label> tapToStartText;
  // The call to tap and the instructions under it, one group that each scene places where it
  // covers nothing of the scene (canvas units below the screen's centre).
  Ref<SceneObject> startText;
  static constexpr float kStartTextY = 290;
  // The lose screen's line saying why the challenge was lost.
  Ref<Label> loseReasonText;
  Ref<SceneObject> _noConnectionUI;

  void OnFirstFrame() override;

  void ActivateMenu(int id, int idToDisable);
  void ShowNoConnectionUI(bool t);
  void SetInstructionsText(const std::string& text);
  void PlaceStartText(float y);
  void SetLoseReason(std::string_view reason);
  void ChangeChallengeUI(int challengeNmb);
  void UpdateMoney(double initialMoney, double money);
  void OnXMoneyClickCallback();
  void OnXMoneyEndCallback();
  void OnXMoneyEndFailCallback();

 private:
  SceneObject* ScreenOf(int id) const;
  void GrowIn(Button& button);
  void OnContinue();
  void OnRetry();
  void OnRevive();
  void OnShop();
  void CancelAll();

  Tween countUp_;
  double countUpTo_ = 0;
};

}  // namespace bf
