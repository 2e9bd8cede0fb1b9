#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/build_order.h"
#include "bot/qa_bot.h"
#include "flow/game_manager.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/services/build_settings.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_binary.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

using test::GameBinary;
using test::TimeOf;
using test::TraceLine;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    out.push_back(line);
  return out;
}

std::vector<std::string> Field(const std::vector<TraceLine>& trace, const std::string& ev,
                               const std::string& field) {
  std::vector<std::string> out;
  for (const TraceLine& line : test::Of(trace, ev))
    out.push_back(line[field]);
  return out;
}

// The level after `level` in the game's build order, as the win screen's continue loads it.
int NextLevel(const SceneList& order, int level) {
  return level + 1 == order.Count() - 1 ? 1 : level + 1;
}

TEST(QaBotRunTest, AutoplayWinWinsVisitsThePlaygroundOnceAndReportsEachChallenge) {
  GameBinary binary;
  GameBinary::Outcome run = binary.Play({"--autoplay", "win", "--challenges", "3", "--seed", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<TraceLine>& trace = run.trace;

  // The first two levels are played in turn; after the second win the bot looks in on the
  // playground, which is left for the level after the one it was entered from.
  SceneList order = BuildOrder(BuildSettings{});
  int first = 1, second = NextLevel(order, first), visited = NextLevel(order, second),
      third = NextLevel(order, visited);
  const int levels[] = {first, second, third};
  EXPECT_EQ(Field(trace, "end", "fail"), (std::vector<std::string>{"false", "false", "false"}));
  EXPECT_EQ(Field(trace, "scene", "name"),
            (std::vector<std::string>{"Startup", order.At(first).name, order.At(second).name,
                                      order.At(visited).name, "Playground", order.At(third).name,
                                      order.At(NextLevel(order, third)).name}))
      << "after the second win the bot looks in on the playground, then plays on";
  int entered = 0;
  for (const TraceLine& line : test::Of(trace, "analytics"))
    entered += line["name"] == "Entered_Playground";
  EXPECT_EQ(entered, 1);

  std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  std::vector<std::string> starts;
  for (const TraceLine& line : test::Of(trace, "analytics"))
    if (line["status"] == "start") starts.push_back(line["t"]);
  ASSERT_EQ(starts.size(), 3u);
  for (size_t i = 0; i < lines.size(); ++i) {
    int number = 0, level = 0;
    char scene[32] = "", result[16] = "";
    double seconds = 0, money = 0;
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "challenge %d level %d %31s %15s %lf s money %lf",
                          &number, &level, scene, result, &seconds, &money),
              6)
        << lines[i];
    EXPECT_EQ(number, static_cast<int>(i) + 1);
    EXPECT_EQ(level, levels[i]);
    EXPECT_EQ(scene, order.At(levels[i]).name);
    EXPECT_STREQ(result, "won");
    double played = TimeOf(test::Of(trace, "end")[i]) - std::stod(starts[i]);
    EXPECT_NEAR(seconds, played, 0.06) << "from the starting tap to the end";
    EXPECT_EQ(money, 50.0 * static_cast<double>(i + 1)) << "each continue pays 50";
  }
}

// The bot presses only what a player could press, when a player could, at a person's pace.
TEST(QaBotRunTest, TheBotWaitsForWhatTheScreensShowAndTakesItsTime) {
  GameBinary binary;
  GameBinary::Outcome run = binary.Play({"--autoplay", "win", "--challenges", "3", "--seed", "8"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> controls = {"noThanksButton", "continueButton", "playgroundButton",
                                             "playgroundContinueButton", "goBackButton"};
  // Walks the trace in order, so that a screen a click opens comes after that click.
  std::map<std::string, double> shownAt;
  bool adShown = false;
  double previous = -1, adHidden = -1;
  int clicks = 0;
  for (const TraceLine& line : run.trace) {
    double t = TimeOf(line);
    if (line.Is("screen")) {
      if (line["shown"] == "true") shownAt[line["name"]] = t;
      if (line["name"] == "AdOverlay") adShown = line["shown"] == "true";
      if (line["name"] == "AdOverlay" && !adShown) adHidden = t;
    }
    if (!line.Is("click")) continue;
    std::string name = line["name"];
    SCOPED_TRACE(name + " at " + std::to_string(t));
    EXPECT_FALSE(adShown) << "under an ad";
    EXPECT_GE(t - std::max(previous, adHidden), 0.3 - 0.02) << "too quick";
    previous = t;
    // A challenge's own controls (the glass bridge's jumps) are for its strategy's tests.
    if (name == "leftButton" || name == "rightButton") continue;
    ++clicks;
    EXPECT_NE(std::find(controls.begin(), controls.end(), name), controls.end());
    if (name == "noThanksButton") {
      EXPECT_GE(t - shownAt["ChestUI"], 2.0) << "before it appeared";
    }
    if (name == "continueButton") {
      EXPECT_GE(t - shownAt["WinScreen"], 3.0) << "before it had grown in";
    }
  }
  EXPECT_EQ(clicks, 3 * 2 + 3) << "each win: chest and continue; the playground: 3";
}

TEST(QaBotRunTest, TheBotWinsWhateverTheDraws) {
  for (const char* scene : {"RedLight", "CaseFind", "Sniper"}) {
    for (int seed = 20; seed < 28; ++seed) {
      GameBinary binary;
      binary.SaveLevel(scene);
      GameBinary::Outcome run =
          binary.Play({"--autoplay", "win", "--challenges", "1", "--seed", std::to_string(seed)});
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(Field(run.trace, "end", "fail"), std::vector<std::string>{"false"})
          << scene << ", seed " << seed;
      EXPECT_NE(run.out.find(scene), std::string::npos) << run.out;
    }
  }
}

TEST(QaBotRunTest, AutoplayLoseOpensMismatchesUntilTheTimerRunsOutThenRetries) {
  GameBinary binary;
  binary.SaveLevel("CaseFind");
  GameBinary::Outcome run = binary.Play({"--autoplay", "lose", "--challenges", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<TraceLine>& trace = run.trace;
  ASSERT_EQ(Field(trace, "end", "fail"), std::vector<std::string>{"true"});
  std::vector<std::string> haptics = Field(trace, "haptic", "name");
  int warnings = static_cast<int>(std::count(haptics.begin(), haptics.end(), "warning"));
  EXPECT_GT(warnings, 10) << "it kept picking";
  EXPECT_EQ(std::count(haptics.begin(), haptics.end(), "selection"), warnings)
      << "one first pick for each mismatch, never a match";
  EXPECT_EQ(Field(trace, "click", "name"), std::vector<std::string>{"recontinueButton"});
  EXPECT_EQ(Field(trace, "scene", "name"),
            (std::vector<std::string>{"Startup", "CaseFind", "CaseFind"}));
  std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "challenge 1   level 2   CaseFind       lost    59.0 s  money 0");
}

// A game that stops moving ends the run with one line on what it shows; a slow one does not.
TEST(QaBotRunTest, AGameThatStandsStillForTwoMinutesIsToldInOneLine) {
  struct Case {
    const char* watch;
    int status;
  };
  for (Case c : {Case{"100", 0}, Case{"3600", QaBot::kStuckStatus}}) {
    SCOPED_TRACE(std::string("ads watch ") + c.watch);
    GameBinary binary;
    // An interstitial at every continue, in place of the shipped configuration's threshold.
    GameBinary::Outcome run =
        binary.Play({"--autoplay", "win", "--challenges", "2"},
                    std::string("0 ads watch ") + c.watch + "\n2 remote ShowAdsAfter=0\n");
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status == 0) {
      EXPECT_EQ(run.err, "");
      continue;
    }
    // The interstitial after the first win never closes.
    ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_TRUE(run.err.starts_with("stuck: nothing has progressed for 120 s, at ")) << run.err;
    // Under the ad the next level's start menu has come (whichever level is next).
    EXPECT_NE(run.err.find("; scene "), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with(
        "; screens shown: StartMenu, AdOverlay; time scale 0; ad overlay shown\n"))
        << run.err;
    EXPECT_EQ(Lines(run.out).size(), 1u);
    double last = 0;
    for (const TraceLine& line : run.trace)
      if (line.Is("screen") || line.Is("scene") || line.Is("end")) last = TimeOf(line);
    EXPECT_NEAR(TimeOf(run.trace.back()) - last, 120, 0.1) << "two minutes after the last change";
  }
}

// The bot reads each challenge off the screen (the bridge's reveal, the platforms' safe
// shape, the force bar's value, the marble's roll, the push's force, the knife's stops, the
// runner's gates) and wins it, or loses it
// on purpose, whatever the draws.
TEST(QaBotRunTest, AutoplayWinsAndLosesEachChallengeItOpens) {
  SceneList order = BuildOrder(BuildSettings{});
  for (const char* scene : {"TugOfWar", "GlassBridge", "Marbles", "CandyCarving", "PushOff",
                            "CandyPlatforms", "MultiplyRunner"})
    for (const char* goal : {"win", "lose"})
      for (int seed : {2, 9, 31}) {
        SCOPED_TRACE(std::string(scene) + ", " + goal + ", seed " + std::to_string(seed));
        GameBinary binary;
        GameBinary::Outcome run =
            binary.Play({"--autoplay", goal, "--challenges", "1", "--open-scene", scene, "--seed",
                         std::to_string(seed)});
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 1u) << run.out;
        char played[32] = "", result[16] = "";
        int level = 0;
        ASSERT_EQ(
            std::sscanf(lines[0].c_str(), "challenge 1 level %d %31s %15s", &level, played, result),
            3)
            << lines[0];
        EXPECT_STREQ(played, scene);
        EXPECT_EQ(level, order.IndexOf(scene)) << "the opened scene is the level";
        EXPECT_STREQ(result, goal[0] == 'w' ? "won" : "lost");
      }
}

TEST(QaBotRunTest, ARunCutShortByItsTimeLimitSaysSo) {
  GameBinary binary;
  GameBinary::Outcome run =
      binary.Play({"--autoplay", "win", "--challenges", "3", "--until", "20"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "brackenfall: the run stopped at its time limit of 20 s after 0 of 3 "
            "challenges\n");
}

// A retry after a loss plays the opened challenge again, not the saved level.
TEST(QaBotRunTest, TheOpenedSceneIsRetriedAfterALoss) {
  GameBinary binary;
  GameBinary::Outcome run =
      binary.Play({"--autoplay", "lose", "--challenges", "2", "--open-scene", "GlassBridge"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  for (const std::string& line : lines)
    EXPECT_NE(line.find("GlassBridge"), std::string::npos) << line;
}

// A mini-game the bot has no strategy for is started and then left alone.
TEST(QaBotTest, AMiniGameWithoutAStrategyIsStartedAndLeftToItsTimer) {
  test::GameHarness h;
  std::ostringstream report;
  QaBot bot(BotMode::Win, 1, 1, report, std::cerr);
  h.Start();
  ASSERT_TRUE(h.RunUntil([&] { return !bot.AfterFrame(h.engine); }, 90));
  EXPECT_EQ(bot.ChallengesReported(), 1);
  EXPECT_TRUE(h.Of("haptic").size() == 1 && h.Texts("haptic", "name")[0] == "failure")
      << "no case was opened";
  EXPECT_NE(report.str().find("lost    59.0 s"), std::string::npos) << report.str();
}

// A player quick enough starts the next challenge in the very frame its scene loads: the one
// before is still reported as it ended.
TEST(QaBotTest, ANextChallengeStartedInTheFrameOfTheLoadKeepsTheLastResult) {
  // Without the ad after a loss, which would cover the press.
  test::GameHarness h(test::GameHarness::Options{.adsFill = false});
  std::ostringstream report;
  QaBot bot(BotMode::Win, 2, 1, report, std::cerr);
  h.Start();
  bool pressedIntoTheLoad = false;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        if (!bot.AfterFrame(h.engine)) return true;
        InputState& input = h.engine.Input();
        if (pressedIntoTheLoad && input.GetPointer()) input.Release(0, input.PointerPosition());
        if (!pressedIntoTheLoad && h.engine.IsSceneLoadPending() && h.Game().GameEnded()) {
          input.Press(0, Vec2{kScreenWidth / 2, kScreenHeight / 2});
          pressedIntoTheLoad = true;
        }
        return false;
      },
      200));
  ASSERT_TRUE(pressedIntoTheLoad);
  EXPECT_EQ(h.Of("analytics").size(), 4u) << "the press started the second challenge";
  std::vector<std::string> lines = Lines(report.str());
  ASSERT_EQ(lines.size(), 2u) << report.str();
  EXPECT_NE(lines[0].find("lost    59.0 s"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("lost    59.0 s"), std::string::npos) << lines[1];
}

TEST(QaBotTest, InThePlaygroundTheBotBuysWhatTheMoneyPaysForThenGoesBack) {
  MemoryPreferencesStore store;
  store.SetFloat("Money", 1000);
  test::GameHarness h(test::GameHarness::Options{}, &store);
  std::ostringstream report;
  QaBot bot(BotMode::Win, 3, 1, report, std::cerr, Strategies(h.scenes));
  h.Start();
  ASSERT_TRUE(h.RunUntil([&] { return !bot.AfterFrame(h.engine); }, 180));
  // 1100 after the second win: the bench, the tree, the fountain and the swing (1050 in all);
  // the slide (500) is out of reach. The bot buys in the playground's order, then dismisses
  // the hint and goes back.
  EXPECT_EQ(store.GetString("UnlockedObjs"), "0,1,2,3,");
  EXPECT_EQ(h.Texts("click", "name"),
            (std::vector<std::string>{"noThanksButton", "continueButton", "noThanksButton",
                                      "continueButton", "playgroundButton", "Bench", "Tree",
                                      "Fountain", "Swing", "playgroundContinueButton",
                                      "goBackButton", "noThanksButton", "continueButton"}));
  EXPECT_EQ(h.Game().Money(), 100);
}

class BotContextTest : public test::EngineTest {
 protected:
  BotContextTest() : bot(engine, BotGoal::Win, 4) { Frames(1); }

  // Runs frames until the bot is ready again, noting the frames the finger went down and up
  // in, counted from the call; the seconds it took.
  double UntilReady() {
    double from = engine.GetClock().UnscaledTime();
    for (int frame = 1; frame < 120 && !bot.Ready(); ++frame) {
      Frames(1);
      if (engine.Input().GetPointerDown()) down = frame;
      if (engine.Input().GetPointerUp()) up = frame;
      bot.AfterFrame();
    }
    return engine.GetClock().UnscaledTime() - from;
  }

  BotContext bot;
  int down = -1, up = -1;
};

TEST_F(BotContextTest, AHeldFingerIsUpAsManyFramesAfterItWentDownAsTheHoldLasts) {
  for (int frames : {1, 5, 8}) {
    down = up = -1;
    bot.Hold({500, 900}, frames * kFrame);
    double took = UntilReady();
    EXPECT_EQ(down, 1) << frames;
    EXPECT_EQ(up - down, frames) << "a touch this many frames long";
    EXPECT_GE(took, frames * kFrame + 0.3) << "then a person's pause";
    EXPECT_EQ(engine.Input().PointerPosition(), Vec2(500, 900));
  }
}

TEST_F(BotContextTest, QuickTapsFollowEachOtherFasterThanAPersonsActions) {
  for (int i = 0; i < 10; ++i) {
    down = up = -1;
    bot.TapQuickly({300, 1200});
    double took = UntilReady();
    EXPECT_EQ(down, 1);
    EXPECT_EQ(up, 2) << "a tap: down, then up in the next frame";
    EXPECT_GE(took, 0.1 - kFrame);
    EXPECT_LE(took, 0.2 + kFrame);
  }
  bot.Tap({300, 1200});
  EXPECT_GE(UntilReady(), 0.3 - kFrame) << "an ordinary tap still takes its moment";
}

// A finger held until lifted is one action: down, dragged frame by frame without a pause (the
// bot stays free to drag it), and up where it is, with a person's moment after the press and
// after the lift.
TEST_F(BotContextTest, AFingerHeldUntilLiftedIsDraggedAndLiftedWhereItIs) {
  const InputState& input = engine.Input();
  bot.Hold({100, 200});
  EXPECT_FALSE(bot.Ready());
  Frames(1);
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_EQ(input.PointerPosition(), Vec2(100, 200));
  bot.MovePointer({140, 180});
  Frames(1);
  EXPECT_TRUE(input.GetPointer());
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 40 * InputState::kAxisScale);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 20 * InputState::kAxisScale) << "y grows upwards";
  EXPECT_EQ(bot.PointerAt(), Vec2(140, 180));

  Seconds(0.7);
  bot.AfterFrame();
  EXPECT_TRUE(bot.Ready()) << "free to act while it holds";
  EXPECT_TRUE(input.GetPointer()) << "still held: only a timed hold lifts by itself";
  bot.Lift();
  EXPECT_FALSE(bot.IsHolding());
  EXPECT_FALSE(bot.Ready());
  Frames(1);
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_EQ(input.PointerPosition(), Vec2(140, 180));
  bot.MovePointer({0, 0});
  bot.Lift();
  Frames(1);
  EXPECT_FALSE(input.GetPointer() || input.GetPointerUp()) << "nothing is held any more";
}

}  // namespace
}  // namespace bf
