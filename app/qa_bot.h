#pragma once

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/bot_context.h"
#include "app/challenge_report.h"
#include "app/challenge_strategy.h"
#include "platform/core/ref.h"

namespace bf {

class Engine;
class GameManager;
class LocalGamebase;
struct LaunchOptions;
struct RunnerSetup;

// The QA bot: plays the game through its real input path, as a finger would. It starts each
// challenge with a tap in the middle of the start menu, plays it with the strategy registered
// for the scene's mini-game, declines the chest, continues after a win and retries after a
// loss, waits while an ad shows, and visits the playground once after its first win.
//
// A challenge is one EndGame. Its line goes to `report` once its outcome screen has been left
// (the next scene has loaded, so a win's payment is in the money); after the N-th such line
// the bot ends the run.
class QaBot {
 public:
  // `challenges` 0 plays on until the run ends by itself.
  QaBot(BotGoal goal, int challenges, uint64_t seed, std::ostream& report);

  // Mini-games by their type name (the LocalGamebase of the scene), each with its strategy.
  void Register(const std::string& miniGameType, StrategyFactory make);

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
  std::map<std::string, StrategyFactory, std::less<>> strategies_;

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

// The bot with the game's strategies: case find and the playground.
std::unique_ptr<QaBot> MakeGameQaBot(BotGoal goal, int challenges, uint64_t seed,
                                     std::ostream& report);

// With --autoplay, hands the runner the bot as its after-frame hook.
void InstallQaBot(RunnerSetup& runner, const LaunchOptions& options, std::ostream& report);

}  // namespace bf
