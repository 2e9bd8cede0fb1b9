#include "bot/qa_bot.h"

#include "flow/game_manager.h"
#include "flow/local_gamebase.h"
#include "platform/core/engine.h"
#include "platform/core/random_draws.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace bf {

namespace {
// The continue button bounces in; the bot waits until it has reached its full size.
constexpr float kGrownIn = 0.999f;

bool GrownIn(Engine& engine, const Button& button) {
  return engine.UI().ScaleOf(button.Object()).x >= kGrownIn;
}

BotGoal FirstGoal(BotMode mode) {
  return mode == BotMode::Lose ? BotGoal::Lose : BotGoal::Win;
}
}  // namespace

QaBot::QaBot(BotMode mode, int challenges, uint64_t seed, std::ostream& report, std::ostream& err,
             StrategiesByScene strategies)
    : mode_(mode),
      challenges_(challenges),
      seed_(seed),
      report_(report),
      err_(err),
      strategies_(std::move(strategies)),
      choices_(seed ^ 0x9e3779b97f4a7c15ull) {}

bool QaBot::AfterFrame(Engine& engine) {
  if (!context_) context_.emplace(engine, FirstGoal(mode_), seed_);
  context_->AfterFrame();
  if (!watch_) watch_.emplace(engine);
  if (watch_->Stuck()) {
    err_ << watch_->StuckLine() << std::endl;
    exitStatus_ = kStuckStatus;
    return false;
  }
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return true;
  FollowScene(engine);
  Observe(engine, *gm);
  if (challenges_ > 0 && reported_ >= challenges_) return false;
  Act(engine, *gm);
  return true;
}

bool QaBot::Draw(double chance) {
  return ChanceDraw(choices_, chance);
}

void QaBot::FollowScene(Engine& engine) {
  LocalGamebase* game = engine.FindByType<LocalGamebase>();
  if (game_.Get() == game) return;
  game_ = Ref<LocalGamebase>(game);
  leaving_ = false;
  strategy_.reset();
  if (!game) return;
  context_->Pause();
  // A scene holds at most one challenge: its goal is drawn as the bot enters it.
  if (mode_ == BotMode::Random) context_->SetGoal(Draw(0.5) ? BotGoal::Win : BotGoal::Lose);
  auto entry = strategies_.find(engine.Scenes().At(engine.ActiveSceneIndex()).name);
  if (entry != strategies_.end() && entry->second) strategy_ = entry->second();
}

void QaBot::Observe(Engine& engine, const GameManager& gm) {
  bool started = gm.IsCurrentGameStarted;
  bool ended = gm.GameEnded();
  double now = engine.GetClock().Time();
  // The scene after the outcome has loaded: whatever the outcome paid is in the money now. Told
  // first, since the next challenge may start in the very frame of that load.
  if (current_ && wasEnded_ && !ended) {
    current_->money = gm.Money();
    report_ << FormatChallengeReport(*current_) << std::endl;
    if (current_->result == "won") ++wins_;
    ++reported_;
    current_.reset();
  }
  if (started && !wasStarted_) {
    current_ = ChallengeReport{};
    current_->number = reported_ + 1;
    current_->level = gm.CurrentLevel;
    current_->scene = engine.Scenes().At(engine.ActiveSceneIndex()).name;
    current_->result = "ended";
    startedAt_ = now;
  }
  if (current_ && ended) {
    if (!wasEnded_) current_->seconds = now - startedAt_;
    if (context_->IsShown("WinScreen")) current_->result = "won";
    if (context_->IsShown("LoseScreen")) current_->result = "lost";
  }
  wasStarted_ = started;
  wasEnded_ = ended;
}

void QaBot::Act(Engine& engine, const GameManager& gm) {
  if (OnAd()) return;
  if (!context_->Ready() || engine.IsSceneLoadPending()) return;
  // A finger still down from the play would turn the screens' taps into nothing.
  if (context_->IsHolding() && !context_->IsChallengeRunning()) {
    context_->Lift();
    return;
  }
  if (mode_ == BotMode::Random ? ChooseOnScreens(engine) : ActOnScreens(engine, gm)) return;
  if (strategy_) strategy_->Play(*context_);
}

bool QaBot::OnAd() {
  BotContext& bot = *context_;
  if (!bot.IsShown("AdOverlay")) {
    adSeen_ = false;
    return false;
  }
  // A screen the ad covered may still be there after it: the bot acts on it anew.
  leaving_ = false;
  if (!adSeen_) {
    adSeen_ = true;
    closeAd_ = mode_ == BotMode::Random && Draw(0.5);
    bot.Pause();
  }
  // A full-screen ad closes by itself; the player waits for it, or closes it after a moment,
  // and takes a moment after.
  if (closeAd_ && bot.Ready())
    bot.PressNamed("adCloseButton");
  else if (!closeAd_)
    bot.Pause();
  return true;
}

bool QaBot::ActOnScreens(Engine& engine, const GameManager& gm) {
  BotContext& bot = *context_;
  if (bot.IsShown("ChestUI")) {
    // "No thanks" appears two seconds after the offer.
    if (!bot.PressNamed("chestContinueButton")) bot.PressNamed("noThanksButton");
    return true;
  }
  if (bot.IsShown("WinScreen") || bot.IsShown("LoseScreen")) {
    const char* next = bot.IsShown("WinScreen") ? "continueButton" : "recontinueButton";
    Button* button = bot.FindButton(next);
    if (!leaving_ && button && GrownIn(engine, *button)) leaving_ = bot.Press(*button);
    return true;
  }
  if (!bot.IsShown("StartMenu")) return false;
  if (gm.loadingInitScene || engine.ActiveSceneIndex() == 0) return true;
  // After the second win, so that a first run plays the first two levels in turn: the
  // playground sends its visitor on to the level after the one it came from.
  if (wins_ >= 2 && !playgroundVisited_) {
    playgroundVisited_ = bot.PressNamed("playgroundButton");
    return true;
  }
  // The middle of the start menu is free; a tap there starts the challenge unless something
  // covers it (a tutorial overlay, say).
  Vec2 centre{kScreenWidth / 2, kScreenHeight / 2};
  if (!engine.UI().HitTest(centre)) bot.Tap(centre);
  return true;
}

bool QaBot::PressOneOf(Engine& engine, const std::vector<std::string>& names) {
  std::vector<Button*> pressable;
  for (const std::string& name : names) {
    Button* button = context_->FindButton(name);
    // A button that bounces in is pressed once it has grown, as a player sees it.
    if (button && context_->CanPress(*button) && GrownIn(engine, *button))
      pressable.push_back(button);
  }
  if (pressable.empty()) return false;
  return context_->Press(*pressable[UniformDraw<size_t>(choices_, 0, pressable.size() - 1)]);
}

bool QaBot::ChooseOnScreens(Engine& engine) {
  BotContext& bot = *context_;
  GameManager* gm = GameManager::Instance.Get();
  if (bot.IsShown("ShopUI")) {
    std::vector<std::string> names = {"xCloseButton", "UnlockRandomNormal", "UnlockRandomAd"};
    for (int i = 0; bot.FindButton("Hat " + std::to_string(i)); ++i)
      names.push_back("Hat " + std::to_string(i));
    PressOneOf(engine, names);
    return true;
  }
  if (!bot.IsShown("WinScreen")) {
    winScreenSeen_ = false;
  } else if (!winScreenSeen_) {
    // Some players take the win in at once, some wait for the chest's "No thanks".
    winScreenSeen_ = true;
    bot.Wait(UniformRealDraw(choices_, 0, 4));
    return true;
  } else {
    // The chest's offer and the win screen's own buttons are all in reach at once.
    PressOneOf(engine, {"unlockChestButton", "noThanksButton", "chestContinueButton", "getXMoney",
                        "continueButton"});
    return true;
  }
  if (bot.IsShown("LoseScreen")) {
    PressOneOf(engine, {"reviveButton", "recontinueButton"});
    return true;
  }
  if (!bot.IsShown("StartMenu")) return false;
  if (!gm || gm->loadingInitScene || engine.ActiveSceneIndex() == 0) return true;
  // Mostly the next challenge, now and then the shop or the playground first.
  switch (WeightedDraw(choices_, {6, 1, 1})) {
    case 1:
      if (bot.PressNamed("shopButton")) return true;
      break;
    case 2:
      if (bot.PressNamed("playgroundButton")) return true;
      break;
    default:
      break;
  }
  Vec2 centre{kScreenWidth / 2, kScreenHeight / 2};
  if (!engine.UI().HitTest(centre)) bot.Tap(centre);
  return true;
}

}  // namespace bf
