/*
 * Plays the push level through the whole game binary, with a timed tap script or the bot as the
 * player, and judges each run by its exit status and trace. The scripted tap at 2.0 starts the
 * challenge; falls, force changes and the ending are then read back from the trace. The status is
 * asserted first, so a failed run stops the test before its trace is used.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_binary.h"

namespace bf {
namespace {

using test::CountOf;
using test::GameBinary;
using test::LogTexts;
using test::TimeOf;

TEST(PushOffScriptTest, SteadyTappingPushesTheOpponentsOffOneByOne) {
  // This tap only starts the challenge; the push begins at 2.5. The last tap of the loop lands at
  // 2.6 + 0.25 * 39 = 12.35, so the drumming outlasts the 12 s bound on the win.
  std::string script = "2.0 tap 0.5 0.5\n";
  // Four taps a second, from the moment the push begins.
  for (int i = 0; i < 40; ++i)
    script += std::to_string(2.6 + 0.25 * i) + " tap 0.5 0.7\n";
  GameBinary binary;
  GameBinary::Outcome run = binary.PlayLevel("PushOff", script, 16);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(test::Of(run.trace, "end").size(), 1u);
  EXPECT_EQ(test::Of(run.trace, "end")[0]["fail"], "false");
  EXPECT_LT(TimeOf(test::Of(run.trace, "end")[0]), 12) << "well inside the timer";
  // The zones log every body that enters, so comparing the whole ordered list also shows that no
  // player fell.
  std::vector<std::string> falls;
  for (const std::string& line : LogTexts(run.trace))
    if (line.starts_with("Entering PushGameTrigger")) falls.push_back(line);
  EXPECT_EQ(falls, (std::vector<std::string>{"Entering PushGameTriggerAI 3 (SceneObject)",
                                             "Entering PushGameTriggerAI 2 (SceneObject)",
                                             "Entering PushGameTriggerAI 1 (SceneObject)"}))
      << "the one furthest from the board first";
  EXPECT_TRUE(test::WasShown(run.trace, "WinScreen"));
}

TEST(PushOffScriptTest, DoingNothingLosesInAFewSeconds) {
  GameBinary binary;
  GameBinary::Outcome run = binary.PlayLevel("PushOff", "2.0 tap 0.5 0.5\n", 10);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(test::Of(run.trace, "end").size(), 1u);
  EXPECT_EQ(test::Of(run.trace, "end")[0]["fail"], "true");
  // 3.5 - 0.6 leaves 2.9 units to slide at one unit a second, so the end is due at 5.4.
  EXPECT_NEAR(TimeOf(test::Of(run.trace, "end")[0]), 2.0 + 0.5 + 2.9, 0.1)
      << "pushed back at unit speed from the start: the front member, 0.6 from the board, "
         "goes over the edge 3.5 out";
  std::vector<std::string> logs = LogTexts(run.trace);
  EXPECT_EQ(CountOf(logs, "Lose"), 1);
  EXPECT_EQ(CountOf(logs, "Adding force"), 0);
  EXPECT_TRUE(test::WasShown(run.trace, "LoseScreen"));
}

TEST(PushOffBotTest, TheBotWinsByDrummingAndLosesByWaiting) {
  for (std::string goal : {"win", "lose"}) {
    GameBinary binary;
    GameBinary::Outcome run = binary.PlayBot("PushOff", goal);
    ASSERT_EQ(run.status, 0) << run.err;
    bool win = goal == "win";
    EXPECT_EQ(CountOf(LogTexts(run.trace), "Adding force") > 0, win) << goal;
  }
}

}  // namespace
}  // namespace bf
