#include "bot/qa_bot.h"

#include "flow/game_manager.h"
#include "flow/local_gamebase.h"
#include "platform/core/engine.h"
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
}  // namespace

QaBot::QaBot(BotGoal goal, int challenges, uint64_t seed, std::ostream& report,
             const std::vector<GameScene>& scenes)
    : goal_(goal), challenges_(challenges), seed_(seed), report_(report) {
  for (const GameScene& scene : scenes)
    strategies_.push_back(scene.strategy);
}

bool QaBot::AfterFrame(Engine& engine) {
  if (!context_) context_.emplace(engine, goal_, seed_);
  context_->AfterFrame();
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return true;
  FollowScene(engine);
  Observe(engine, *gm);
  if (challenges_ > 0 && reported_ >= challenges_) return false;
  Act(engine, *gm);
  return true;
}

void QaBot::FollowScene(Engine& engine) {
  LocalGamebase* game = engine.FindByType<LocalGamebase>();
  if (game_.Get() == game) return;
  game_ = Ref<LocalGamebase>(game);
  leaving_ = false;
  strategy_.reset();
  if (!game) return;
  context_->Pause();
  size_t index = static_cast<size_t>(engine.ActiveSceneIndex());
  if (index < strategies_.size() && strategies_[index]) strategy_ = strategies_[index]();
}

void QaBot::Observe(Engine& engine, const GameManager& gm) {
  bool started = gm.IsCurrentGameStarted;
  bool ended = gm.GameEnded();
  double now = engine.GetClock().Time();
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
  // The scene after the outcome has loaded: whatever the outcome paid is in the money now.
  if (current_ && wasEnded_ && !ended) {
    current_->money = gm.Money();
    report_ << FormatChallengeReport(*current_) << std::endl;
    wonOnce_ = wonOnce_ || current_->result == "won";
    ++reported_;
    current_.reset();
  }
  wasStarted_ = started;
  wasEnded_ = ended;
}

void QaBot::Act(Engine& engine, const GameManager& gm) {
  // A full-screen ad closes by itself; the player waits for it and takes a moment after.
  if (context_->IsShown("AdOverlay")) context_->Pause();
  if (!context_->Ready() || engine.IsSceneLoadPending()) return;
  if (ActOnScreens(engine, gm)) return;
  if (strategy_) strategy_->Play(*context_);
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
  if (wonOnce_ && !playgroundVisited_) {
    playgroundVisited_ = bot.PressNamed("playgroundButton");
    return true;
  }
  // The middle of the start menu is free; a tap there starts the challenge unless something
  // covers it (a tutorial overlay, say).
  Vec2 centre{kScreenWidth / 2, kScreenHeight / 2};
  if (!engine.UI().HitTest(centre)) bot.Tap(centre);
  return true;
}

}  // namespace bf
