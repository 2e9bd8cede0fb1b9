#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "bot/bot_context.h"
#include "bot/challenge_report.h"
#include "bot/challenge_strategy.h"
#include "bot/progress_watch.h"
#include "platform/core/ref.h"

namespace bf {

class Button;
class Engine;
class GameManager;
class LocalGamebase;

// How the QA bot plays: every challenge to a win or to a loss, taking the same way through
// the screens each time; or at random, a win or a loss per challenge and any of the choices
// a player has on the way.
enum class BotMode { Win, Lose, Random };

// The QA bot: plays the game through its real input path, as a finger would. It starts each
// challenge with a tap in the middle of the start menu and plays it with the strategy its
// entry in the build order names. Winning or losing, it declines the chest, continues after a
// win and retries after a loss, waits while an ad shows, and visits the playground once after
// its second win. At random it takes, by its seed, any of the choices on the way: Get x or
// Continue, open or decline the chest, the shop and its buttons, the playground, revive or
// retry, waiting through an ad or closing it.
//
// A challenge is one EndGame. Its line goes to `report` once its outcome screen has been left
// (the next scene has loaded, so a win's payment is in the money); after the N-th such line
// the bot ends the run. When nothing progresses for ProgressWatch::kStuckSeconds it writes the
// stuck state in one line to `err` and ends the run with kStuckStatus.
class QaBot {
 public:
  static constexpr int kStuckStatus = 3;

  // `challenges` 0 plays on until the run ends by itself. `strategies` says how to play each
  // scene of the build order, by name: a scene without one is started and left to its timer.
  QaBot(BotMode mode, int challenges, uint64_t seed, std::ostream& report, std::ostream& err,
        StrategiesByScene strategies = {});

  // Call after every frame: observes the frame's outcome and queues the next taps, which land
  // in the following frames. False once the run should end, with ExitStatus.
  bool AfterFrame(Engine& engine);
  int ExitStatus() const { return exitStatus_; }

  int ChallengesReported() const { return reported_; }

 private:
  void FollowScene(Engine& engine);
  void Observe(Engine& engine, const GameManager& gm);
  void Act(Engine& engine, const GameManager& gm);
  // Start menu, outcome screens, chest and ad: true when one of them holds the bot.
  bool ActOnScreens(Engine& engine, const GameManager& gm);
  // The same, as a player who may take any choice.
  bool ChooseOnScreens(Engine& engine);
  // An ad is on screen: waits it through, or closes it if so drawn. True while one shows.
  bool OnAd();
  // Presses one of the named buttons a finger can press now, drawn at random; false if none.
  bool PressOneOf(Engine& engine, const std::vector<std::string>& names);
  bool Draw(double chance);

  BotMode mode_;
  int challenges_;
  uint64_t seed_;
  std::ostream& report_;
  std::ostream& err_;
  // By build index.
  StrategiesByScene strategies_;

  std::optional<BotContext> context_;
  std::optional<ProgressWatch> watch_;
  // Its own draws, so that the bot's choices never shift the game's random sequence.
  std::mt19937_64 choices_;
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
  int wins_ = 0;
  bool playgroundVisited_ = false;
  // The win screen on show has been taken in.
  bool winScreenSeen_ = false;
  // The ad on screen has been seen, and whether the bot closes it.
  bool adSeen_ = false;
  bool closeAd_ = false;
  int exitStatus_ = 0;
};

}  // namespace bf
