/*
 * Carries the player from start-up through one challenge scene after another and keeps the saved
 * progress in step. A tap goes from OnFrame to StartGame, the timer or the mini-game reports to
 * EndGame, and two seconds later one of the outcome methods opens its screen. The button handlers
 * for the next scene only load it; OnSceneLoaded then clears the flags for a new round.
 * IsCurrentGameStarted, gameEnded_ and loadingInitScene decide together whether a tap counts.
 * Changes of money here end in UpdateMoney, which tells, shows and stores them.
 */
#include "flow/game_manager.h"

#include <string>

#include "flow/confetti_controller.h"
#include "flow/local_gamebase.h"
#include "flow/lose_reasons.h"
#include "flow/remote_values.h"
#include "flow/saved_progress.h"
#include "flow/timer_ui_controller.h"
#include "meta/chest_controller.h"
#include "meta/shop_ui_manager.h"
#include "platform/input/input_state.h"
#include "platform/services/analytics_service.h"
#include "platform/services/notification_service.h"
#include "platform/services/service_hub.h"
#include "platform/services/social_sdk.h"
#include "platform/services/web_client.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "services/ads_manager.h"
#include "services/cross_promo_manager.h"
#include "services/game_sounds.h"
#include "services/rate_manager.h"
#include "services/sound_manager.h"
#include "services/taptics_manager.h"
#include "ui/reward_multiplier_bar.h"
#include "ui/tutorial_controller_ui.h"
#include "ui/ui_manager.h"

namespace bf {

// Set in OnCreate. The timer's callback and LocalGamebase reach the manager through it and test it
// for null first.
Ref<GameManager> GameManager::Instance;

namespace {
constexpr float kChallengeSeconds = 59.0f;
constexpr float kMiniGameStartDelay = 0.5f;
constexpr float kOutcomeDelay = 2.0f;
constexpr float kTutorialSeconds = 5.0f;
constexpr double kHatsTutorialMoney = 150;
}  // namespace

// --- creation ---

void GameManager::OnCreate() {
  Engine& engine = GetEngine();
  // The delayed calls, the scene subscription and the probe routine all belong to this object, so
  // it has to outlive the scenes it loads.
  engine.MarkPersistent(Object());
  // CanStartGame refuses every tap while this is set; LoadSceneAfterInit clears it.
  loadingInitScene = true;
  Instance = Ref<GameManager>(this);
  MyUIManager = Ref<UIManager>(Object().Get<UIManager>());
  _adsManager = Ref<AdsManager>(Object().Get<AdsManager>());

  ServiceHub& services = engine.Services();
  services.Analytics().Initialize();
  services.Notifications().Initialize(true);

  Log("Scenes in the build: " + std::to_string(engine.SceneCount()));
  // Handed to the reads below, so a stored value that is refused leaves a line in the log while
  // the game goes on with the fallback.
  auto refused = [this](const std::string& line) { Log(line); };
  firstBoot = saved::kFirstBoot.Read(GetPrefs(), refused) != 0;
  engine.SetScreenNeverSleeps(true);

  money += saved::kMoney.Read(GetPrefs(), refused);
  // Reports the step from 0 to the restored amount and writes it straight back, so a refused
  // stored value is replaced by the fallback.
  UpdateMoney(0);

  // Checked below against the scene count: with 14 scenes, 1 to 12 are kept, while 0 or 13 (the
  // playground) becomes 1.
  CurrentLevel = saved::kSavedLastLevel.Read(GetPrefs(), refused);
  currentChallenge = saved::kCurrentChallenge.Read(GetPrefs(), refused);
  if (UIManager* ui = MyUIManager.Get()) ui->ChangeChallengeUI(currentChallenge);
  // The playground and the start-up scene are no levels; neither is anything past the last
  // challenge, which a build with fewer scenes than the saved one could leave behind.
  if (CurrentLevel <= 0 || CurrentLevel >= engine.SceneCount() - 1) CurrentLevel = 1;
  // Made in a challenge's scene (the runner opened it directly), that challenge is the level:
  // a retry plays it again.
  if (int opened = engine.ActiveSceneIndex(); opened > 0 && opened < engine.SceneCount() - 1)
    CurrentLevel = opened;

  engine.SetTargetFrameRate(60);
  Log("Current level: " + std::to_string(CurrentLevel));

  sceneLoadedSubscription_ = engine.sceneLoaded.Subscribe(Bound(this, &GameManager::OnSceneLoaded));
  SocialSdk& social = services.Social();
  if (!social.IsInitialized())
    social.Initialize(Bound(this, &GameManager::InitCallback),
                      Bound(this, &GameManager::OnSocialShown));
  StartRoutine(CheckInternetConnection());
  services.Analytics().ListenToAdRevenue();
}

void GameManager::OnFirstFrame() {
  remoteConfigSubscription_ = GetEngine().Services().Analytics().RemoteConfigUpdated().Subscribe(
      Bound(this, &GameManager::MyOnRemoteConfigsUpdateFunction));
}

// Both subscriptions call into this object and must end with it. The services can be gone before
// it is, so they are asked for first.
void GameManager::OnDestroy() {
  GetEngine().sceneLoaded.Unsubscribe(sceneLoadedSubscription_);
  if (GetEngine().HasServices())
    GetEngine().Services().Analytics().RemoteConfigUpdated().Unsubscribe(remoteConfigSubscription_);
}

// --- the challenge cycle ---

void GameManager::OnFrame() {
  // The press is tested first, so the object search and the logging behind CanStartGame run only
  // when there is one, not every frame.
  if (GetInput().GetPointerDown() && CanStartGame() && !IsCurrentGameStarted && !loadingInitScene)
    StartGame();
}

// A press on a control belongs to that control and must not start a challenge as well. Fingers
// that have just touched down are asked for one by one, besides the pointer; the selected control
// is only logged and has no say in the result.
bool GameManager::PointerOverControl() {
  UISystem& ui = GetUI();
  bool over = ui.IsPointerOverControl();
  Log(std::string("Pointer over UI: ") + (over ? "true" : "false"));
  Button* selected = ui.SelectedControl();
  Log("Selected UI element: " + (selected ? selected->Name() : std::string("none")));
  if (over) return true;
  for (const Touch& touch : GetInput().Touches())
    if (touch.phase == TouchPhase::Began && ui.IsPointerOverControl(touch.fingerId)) return true;
  return false;
}

// Without a ShopUIManager to be found, nothing starts. The flags come before PointerOverControl,
// which writes to the log at each call.
bool GameManager::CanStartGame() {
  auto* shop = FindByType<ShopUIManager>();
  if (!shop || shop->ShopOpen || gameEnded_ || IsCurrentGameStarted || loadingInitScene)
    return false;
  return !PointerOverControl();
}

// Tests CanStartGame again for callers other than OnFrame. The timer is started before the
// mini-game, whose own StartGame follows half a second later.
void GameManager::StartGame() {
  if (!CanStartGame()) return;
  GetEngine().Services().Analytics().ProgressionEvent(ProgressionStatus::Start,
                                                      std::to_string(currentChallenge));
  IsCurrentGameStarted = true;
  if (!MyUIManager) MyUIManager = Ref<UIManager>(Object().Get<UIManager>());
  if (UIManager* ui = MyUIManager.Get()) ui->ActivateMenu(UIManager::kHud, UIManager::kStartMenu);
  LocalGamebase* game = FindByType<LocalGamebase>();
  if (game && game->timer)
    game->timer->StartTimer(kChallengeSeconds, [] {
      // Running out of time is a loss. Without a manager the callback does nothing.
      if (GameManager* gm = Instance.Get()) gm->EndGame(true, lose_reason::kTimeUp);
    });
  // The scene may be left before the delay is over, so the call holds a reference it can test
  // instead of the bare pointer.
  Ref<LocalGamebase> miniGame(game);
  GetTweens().DelayedCall(Object(), kMiniGameStartDelay, [miniGame] {
    if (LocalGamebase* g = miniGame.Get()) g->StartGame();
  });
}

// Reached from the timer's callback or through LocalGamebase::EndChallenge. The timer stops and a
// win's confetti plays at once; the screen, the sound and the haptics wait for the outcome method.
void GameManager::EndGame(bool fail, std::string_view loseReason) {
  // A mini-game reports once; a late second report must not play a second outcome.
  if (gameEnded_) {
    Log("The challenge has already ended; ignoring a second result");
    return;
  }
  GetEngine().Trace(TraceRecord("end").Add("fail", fail));
  LocalGamebase* game = FindByType<LocalGamebase>();
  if (game && game->timer) game->timer->StopTimer(false, false);
  if (!fail)
    if (auto* confetti = FindByType<ConfettiController>()) confetti->ActivateConfetti();
  Ref<GameManager> self(this);
  GetTweens().DelayedCall(Object(), kOutcomeDelay, [self, fail] {
    if (!self) return;
    if (fail)
      self->LoseOutcome();
    else
      self->WinOutcome();
  });
  // Set now and not in the outcome, so a second result and a new tap are already refused during
  // the two seconds of waiting.
  IsCurrentGameStarted = false;
  gameEnded_ = true;
  // Copied into a string, because the text behind the view need not last until LoseOutcome reads
  // it. A win clears the reason of an earlier loss.
  loseReason_ = fail ? loseReason : std::string_view{};
}

// Leaves CurrentLevel and currentChallenge alone, so ReloadLevel repeats the same challenge.
void GameManager::LoseOutcome() {
  GetEngine().Services().Analytics().ProgressionEvent(ProgressionStatus::Fail,
                                                      std::to_string(currentChallenge));
  if (UIManager* ui = MyUIManager.Get()) {
    ui->SetLoseReason(loseReason_);
    ui->ActivateMenu(UIManager::kLoseScreen, UIManager::kHud);
  }
  TapticsManager::Play("failure");
  SoundManager::Play(sounds::kLose);
}

void GameManager::WinOutcome() {
  TapticsManager::Play("success");
  SoundManager::Play(sounds::kWin);
  // Moves only the challenge number, which stays put once it reaches kLastChallenge. The scene to
  // play is kept apart in CurrentLevel and changes in GetNextLevel.
  if (currentChallenge < saved::kLastChallenge) ++currentChallenge;
  saved::kCurrentChallenge.Write(GetPrefs(), currentChallenge);
  GetEngine().Services().Analytics().ProgressionEvent(ProgressionStatus::Complete,
                                                      std::to_string(currentChallenge));
  // The steps from here on are optional: each is left out when its component is not there.
  if (auto* rate = Object().Get<RateManager>()) rate->RequestReviewPopup();
  if (UIManager* ui = MyUIManager.Get()) ui->ActivateMenu(UIManager::kWinScreen, UIManager::kHud);
  if (auto* bar = FindByType<BarTest>()) bar->StartBar();
  if (auto* chest = Object().Get<ChestController>()) chest->TryShowChest();
}

// --- the level sequence ---

void GameManager::GetNextLevel() {
  int count = GetEngine().SceneCount();
  // Wraps before the playground, which is the last scene. With 14 scenes, level 11 leads to 12,
  // and 12 leads to 1 because 13 is the playground.
  CurrentLevel = CurrentLevel + 1 == count - 1 ? 1 : CurrentLevel + 1;
  if (UIManager* ui = MyUIManager.Get())
    ui->ActivateMenu(UIManager::kStartMenu, UIManager::kWinScreen);
  GetEngine().LoadScene(CurrentLevel);
}

// The flags of the lost round are cleared by OnSceneLoaded once the scene is in, not here.
void GameManager::ReloadLevel() {
  if (UIManager* ui = MyUIManager.Get())
    ui->ActivateMenu(UIManager::kStartMenu, UIManager::kLoseScreen);
  GetEngine().LoadScene(CurrentLevel);
}

// CurrentLevel is not touched, so the player's place in the level sequence survives the visit.
// Tutorial 1 is the one OnSceneLoaded ties to kShowedPlaygroundTutorial; it is hidden before the
// scene changes.
void GameManager::LoadPlayground() {
  if (auto* tutorial = FindByType<TutorialControllerUI>()) tutorial->ShowTutorialUI(false, 1);
  GetEngine().LoadScene(GetEngine().SceneCount() - 1);
  if (UIManager* ui = MyUIManager.Get()) ui->ActivateMenu(UIManager::kHud, UIManager::kStartMenu);
}

// Draws again while the result equals exclude, but at most once per scene, so it cannot loop
// forever. The result can therefore still be exclude: with 3 scenes the only level is 1, and
// excluding 1 returns 1.
int GameManager::GetRandomLevel(int exclude) {
  int count = GetEngine().SceneCount();
  for (int i = 0; i < count; ++i) {
    // The challenge levels only: 1 .. count − 2, never the playground at count − 1.
    int r = GetRandom().Range(1, count - 1);
    if (r != exclude) return r;
  }
  return 1;
}

// Avoids the level picked here last time. previousLevel starts at 0, which is never drawn, so the
// first pick is free. CurrentLevel follows the pick, so a retry loads the same scene.
void GameManager::GetRandomLevel() {
  int r = GetRandomLevel(previousLevel);
  CurrentLevel = previousLevel = r;
  if (UIManager* ui = MyUIManager.Get())
    ui->ActivateMenu(UIManager::kStartMenu, UIManager::kWinScreen);
  GetEngine().LoadScene(r);
}

void GameManager::OnSceneLoaded(int /*index*/) {
  if (auto* promo = FindByType<CrossPromoManager>()) promo->LoadRandomGame();
  // Taps stay refused from the end of a challenge until this line, when the next scene is in
  // place.
  gameEnded_ = false;
  // Every scene begins waiting for its tap. A challenge that never ended (the playground's,
  // which has nothing to end it) must not block the next scene's start.
  IsCurrentGameStarted = false;
  if (UIManager* ui = MyUIManager.Get()) {
    // The same amount goes in as earlier and current, since loading a scene changes no money.
    ui->UpdateMoney(money, money);
    ui->ChangeChallengeUI(currentChallenge);
  }
  Log("Money: " + std::to_string(money));

  PreferencesStore& prefs = GetPrefs();
  auto* tutorial = FindByType<TutorialControllerUI>();
  // Shows one tutorial and hides it after five seconds. The player may leave the scene sooner, so
  // the delayed call tests its reference before using it.
  auto showFor = [this](TutorialControllerUI& t, int id) {
    t.ShowTutorialUI(true, id);
    Ref<TutorialControllerUI> target(t);
    GetTweens().DelayedCall(t.Object(), kTutorialSeconds, [target, id] {
      if (target) target->ShowTutorialUI(false, id);
    });
  };
  // Stands before the playground block on purpose: it needs the flag that block writes, so the two
  // tutorials cannot appear in the same load. The playground's comes first, and the hats' in a
  // later load with at least 150 money.
  if (money >= kHatsTutorialMoney && saved::kShowedHatsTutorial.Read(prefs) == 0 &&
      saved::kShowedPlaygroundTutorial.Read(prefs) == 1 && tutorial) {
    showFor(*tutorial, 0);
    saved::kShowedHatsTutorial.Write(prefs, 1);
  }
  if (prefs.GetInt(saved::kShowedPlaygroundTutorial.name) == 0 && tutorial) {
    showFor(*tutorial, 1);
    saved::kShowedPlaygroundTutorial.Write(prefs, 1);
  }
}

// --- money ---

void GameManager::AddMoney(double v) {
  // The earlier amount is kept because UpdateMoney passes both to the UI.
  double old = money;
  money += v;
  UpdateMoney(old);
}

// Spending the exact balance is allowed: with 100, removing 100 leaves 0, while removing 101
// returns false and changes, tells and stores nothing. Callers must check the result before
// handing anything over.
bool GameManager::RemoveMoney(double v) {
  if (money - v < 0) return false;
  double old = money;
  money -= v;
  UpdateMoney(old);
  return true;
}

void GameManager::SetMoney(double v) {
  double old = money;
  money = v;
  UpdateMoney(old);
}

// Call it after money holds the new amount, since it reads the current value from there.
void GameManager::UpdateMoney(double previousMoney) {
  OnMoneyUpdate.Invoke(money);
  if (UIManager* ui = MyUIManager.Get()) ui->UpdateMoney(previousMoney, money);
  // The store takes a float while the running amount is a double; whole amounts up to 16,777,216
  // convert exactly.
  saved::kMoney.Write(GetPrefs(), static_cast<float>(money));
}

// --- application events ---

void GameManager::OnPause(bool paused) {
  // The level is written here, when the game is paused, unlike money and the challenge number,
  // which are written as they change.
  if (paused) saved::kSavedLastLevel.Write(GetPrefs(), CurrentLevel);
}

void GameManager::OnFocus(bool focused) {
  NotificationService& notifications = GetEngine().Services().Notifications();
  if (focused) {
    notifications.Initialize(true);
    return;
  }
  notifications.Send("Brackenfall", "We miss you! New challenges are waiting for you!", 1440, "",
                     "", "");
}

// --- outside services ---

void GameManager::InitCallback() {
  SocialSdk& social = GetEngine().Services().Social();
  if (!social.IsInitialized()) {
    // Without the social SDK the game still plays: the first scene loads all the same.
    Log("The social SDK failed to initialize; starting without it");
  } else {
    social.ActivateApp();
    Log("Initialized sdk");
  }
  // loadingInitScene stays set during this second, so taps are still refused.
  GetTweens().DelayedCall(Object(), 1.0f, Bound(this, &GameManager::LoadSceneAfterInit));
}

// The flag speaks of the game, not of the SDK: false means the game is covered, and time stops
// with a scale of 0.
void GameManager::OnSocialShown(bool shown) {
  // Uncovered by the social SDK, the game runs again only if no full-screen ad is over it.
  if (AdsManager* ads = _adsManager.Get())
    ads->SetTimeScale(shown ? 1.0f : 0.0f);
  else
    GetClock().SetTimeScale(shown ? 1.0f : 0.0f);
}

void GameManager::LoadSceneAfterInit() {
  loadingInitScene = false;
  if (UIManager* ui = MyUIManager.Get())
    if (Label* tap = ui->tapToStartText.Get()) tap->Object().SetActive(true);
  // Only the start-up scene, index 0, hands over to a level. A game opened directly in another
  // scene stays there.
  if (GetEngine().ActiveSceneIndex() != 0) return;
  // The first run opens scene 1 whatever CurrentLevel holds; later runs return to the restored
  // level.
  if (firstBoot) {
    saved::kFirstBoot.Write(GetPrefs(), 0);
    GetEngine().LoadScene(1);
  } else {
    GetEngine().LoadScene(CurrentLevel);
  }
}

void GameManager::MyOnRemoteConfigsUpdateFunction() {
  AnalyticsService& analytics = GetEngine().Services().Analytics();
  if (!analytics.IsRemoteConfigReady()) return;
  Log("UseIronSRC:" + analytics.RemoteValue("UseIronSRC", "false"));
  Log("SkipAdd:" + analytics.RemoteValue("SkipAdd", "false"));
  Log("AddRunner:" + analytics.RemoteValue("AddRunner", "false"));

  // Pairs a remote key with the member it fills, so one loop can parse them all. The names can
  // differ: SkipAdd fills Skin1Ad, and CheckCon fills CheckForInternet.
  struct BoolField {
    const char* key;
    bool GameManager::*field;
  };
  // In this order; the first value that does not parse stops the update there.
  const BoolField before[] = {{"UseIronSRC", &GameManager::UseIronSRC},
                              {"SkipAdd", &GameManager::Skin1Ad},
                              {"AddRunner", &GameManager::AddRunner},
                              {"Revive", &GameManager::CanRevive}};
  // Kept apart because the integer ShowAdsAfter is read between the two lists. If that one does
  // not parse, the four values before it are already applied and these two keep what they had.
  const BoolField after[] = {{"CheckCon", &GameManager::CheckForInternet},
                             {"FailAd", &GameManager::SkipFailAd}};
  auto applyBools = [&](const auto& fields) {
    for (const BoolField& f : fields) {
      // The default parses too, so a value that falls back to it sets the member to false instead
      // of stopping the update.
      std::string text = analytics.RemoteValue(f.key, "false");
      std::optional<bool> value = ParseRemoteBool(text);
      if (!value) {
        Log(std::string("Remote value of ") + f.key + " is not a boolean: " + text);
        return false;
      }
      this->*f.field = *value;
    }
    return true;
  };
  if (!applyBools(before)) return;
  std::string threshold = analytics.RemoteValue("ShowAdsAfter", "0");
  std::optional<int> parsed = ParseRemoteInt(threshold);
  if (!parsed) {
    Log("Remote value of ShowAdsAfter is not an integer: " + threshold);
    return;
  }
  ShowAdsAfterXChallenges = *parsed;
  applyBools(after);
}

// Probes without end. Each request is awaited before the two-second pause, so probes never
// overlap.
Routine GameManager::CheckInternetConnection() {
  for (;;) {
    WebRequest request = GetEngine().Services().Web().Get(probeAddress);
    co_await request;
    // Fetched anew after the wait, since either object may have gone while the request was under
    // way.
    UIManager* ui = MyUIManager.Get();
    AdsManager* ads = _adsManager.Get();
    if (!request.ErrorText().empty()) {
      internetConnection = false;
      if (ui) ui->ShowNoConnectionUI(true);
      Log("Show ~no internet connection~");
    } else {
      // internetConnection still holds the previous probe's answer here, so this must run before
      // it is set below. Ads not yet initialized are initialized; after a lost connection both
      // kinds of ad are loaded again.
      if (ads && !ads->AdsInitialized) {
        ads->InitializeAds();
      } else if (ads && !internetConnection) {
        ads->LoadInterstitial();
        ads->LoadRewardedAd();
      }
      Log("Has internet connection now");
      // Passed only when the connection comes back, or on the first success, as the flag starts
      // out false.
      if (!internetConnection) {
        if (ui) ui->ShowNoConnectionUI(false);
        internetConnection = true;
      }
    }
    co_await WaitSeconds(2.0f);
  }
}

}  // namespace bf
