#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bot/bot_context.h"
#include "bot/challenge_report.h"
#include "bot/challenge_strategy.h"
#include "platform/core/ref.h"
#include "scenes/game_scene.h"

namespace bf {

class Engine;
class GameManager;
class LocalGamebase;

// The QA bot: plays the game through its real input path, as a finger would. It starts each
// challenge with a tap in the middle of the start menu, plays it with the strategy its entry in
// the build order names, declines the chest, continues after a win and retries after a
// loss, waits while an ad shows, and visits the playground once after its first win.
//
// A challenge is one EndGame. Its line goes to `report` once its outcome screen has been left
// (the next scene has loaded, so a win's payment is in the money); after the N-th such line
// the bot ends the run.
class QaBot {
 public:
  // `challenges` 0 plays on until the run ends by itself. `scenes` is the build order the
  // game runs: a scene whose entry names no strategy is started and left to its timer.
  QaBot(BotGoal goal, int challenges, uint64_t seed, std::ostream& report,
        const std::vector<GameScene>& scenes = {});

  // Call after every frame: observes the frame's outcome and queues the next taps, which land
  // in the following frames. False once the run should end.
  bool AfterFrame(Engine& engine);

  int ChallengesReported() const { return reported_; }

 private:
  void FollowScene(Engine& engine);
  void Observe(Engine& engine, const GameManager& gm);
  void Act(Engine& engine, const GameManager& gm);
  // Start menu, outcome screens, chest and ad: true when one of them holds the bot.
  bool ActOnScreens(Engine& engine, const GameManager& gm);

  BotGoal goal_;
  int challenges_;
  uint64_t seed_;
  std::ostream& report_;
  // By build index.
  std::vector<StrategyFactory> strategies_;

  std::optional<BotContext> context_;
  // The scene's mini-game the strategy was made for; a reload makes a new one.
  Ref<LocalGamebase> game_;
  std::unique_ptr<ChallengeStrategy> strategy_;
  // The outcome screen's button has been pressed; the scene is about to change.
  bool leaving_ = false;
  bool wasStarted_ = false;
  bool wasEnded_ = false;
  double startedAt_ = 0;
  std::optional<ChallengeReport> current_;
  int reported_ = 0;
  bool wonOnce_ = false;
  bool playgroundVisited_ = false;
};

}  // namespace bf
