#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/event.h"

#include <string>
#include <string_view>

namespace bf {

class AdsManager;
class UIManager;

// The spine of the game, on the persistent manager object: progression (level, challenge
// number, money), the tap that starts a challenge, the outcome of a challenge, the level
// sequence, and the outside services started with the game.
class GameManager : public Behaviour {
  BF_COMPONENT(GameManager, Behaviour)

  static Ref<GameManager> Instance;

  Ref<UIManager> MyUIManager;
  int CurrentLevel = 1;
  bool firstBoot = true;
  int previousLevel = 0;
  bool IsCurrentGameStarted = false;
  int currentChallenge = 1;
  bool GameEnded() const { return gameEnded_; }
  bool loadingInitScene = false;
  bool UseIronSRC = false;
  bool Skin1Ad = false;
  bool AddRunner = false;
  bool CanRevive = false;
  bool CheckForInternet = false;
  bool SkipFailAd = false;
  int ShowAdsAfterXChallenges = 0;
  bool internetConnection = false;
  Ref<AdsManager> _adsManager;
  Event<double> OnMoneyUpdate;

  // The internet probe's address (a build setting); empty asks the simulated network.
  std::string probeAddress;

  double Money() const { return money; }
  // Sets the money outright, told, shown and stored like any change (the playground's
  // purchases pay this way).
  void SetMoney(double v);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPause(bool paused) override;
  void OnFocus(bool focused) override;
  void OnDestroy() override;

  void StartGame();
  bool CanStartGame();
  // A loss may say why (the lose screen shows it); an empty reason shows nothing.
  void EndGame(bool fail, std::string_view loseReason = {});
  void GetNextLevel();
  void ReloadLevel();
  void LoadPlayground();
  int GetRandomLevel(int exclude);
  void GetRandomLevel();
  void AddMoney(double v);
  bool RemoveMoney(double v);
  // The money changed from previousMoney to the current amount: told, shown, stored.
  void UpdateMoney(double previousMoney);

  void InitCallback();
  void LoadSceneAfterInit();
  void MyOnRemoteConfigsUpdateFunction();
  Routine CheckInternetConnection();

 private:
  void OnSceneLoaded(int index);
  void WinOutcome();
  void LoseOutcome();
  void OnSocialShown(bool shown);
  bool PointerOverControl();

  double money = 0;
  bool gameEnded_ = false;
  std::string loseReason_;
  size_t sceneLoadedSubscription_ = 0;
  size_t remoteConfigSubscription_ = 0;
};

}  // namespace bf
