#include <algorithm>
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
using test::TraceLine;

// The player taps as soon as each bar appears, far below the good zone: three pulls the wrong
// way drag the team, the player last, into the gap.
TEST(TugOfWarScriptTest, TappingTooEarlyLosesAfterThreePulls) {
  GameBinary binary;
  // The challenge starts at 2.0; the first bar half a second later, each next one a second
  // after the tap that stopped the last.
  GameBinary::Outcome run = binary.PlayLevel(
      "TugOfWar", "2.0 tap 0.5 0.5\n2.6 tap 0.5 0.7\n3.75 tap 0.5 0.7\n4.9 tap 0.5 0.7\n", 9);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> logs = LogTexts(run.trace);
  EXPECT_EQ(CountOf(logs, "Starting the bar the bar"), 3);
  std::vector<std::string> haptics;
  for (const TraceLine& line : test::Of(run.trace, "haptic"))
    haptics.push_back(line["name"]);
  EXPECT_EQ(std::count(haptics.begin(), haptics.end(), "success"), 0);
  std::vector<std::string> caught;
  for (size_t i = 0; i + 1 < logs.size(); ++i)
    if (logs[i + 1] == "Calling it double time") caught.push_back(logs[i]);
  EXPECT_EQ(caught, (std::vector<std::string>{"Entering PushGameTriggerPlayer 3 (SceneObject)",
                                              "Entering PushGameTriggerPlayer 2 (SceneObject)",
                                              "Entering PushGameTriggerPlayer (SceneObject)"}));
  ASSERT_EQ(test::Of(run.trace, "end").size(), 1u);
  EXPECT_EQ(test::Of(run.trace, "end")[0]["fail"], "true");
  EXPECT_EQ(CountOf(logs, "I've lost the game"), 1);
}

TEST(TugOfWarBotTest, TheBotWinsEveryPullOrLosesEveryPull) {
  for (std::string goal : {"win", "lose"}) {
    GameBinary binary;
    GameBinary::Outcome run = binary.PlayBot("TugOfWar", goal);
    ASSERT_EQ(run.status, 0) << run.err;
    bool win = goal == "win";
    std::vector<std::string> haptics;
    for (const TraceLine& line : test::Of(run.trace, "haptic"))
      haptics.push_back(line["name"]);
    // Three pulls, the third catching the player or the last opponent, and the stop at the end;
    // every stop, and the outcome, the goal's way.
    std::vector<std::string> logs = LogTexts(run.trace);
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const std::string& l) { return l.starts_with("Stopping the bar"); }),
              4)
        << goal;
    EXPECT_EQ(std::count(haptics.begin(), haptics.end(), win ? "failure" : "success"), 0) << goal;
  }
}

}  // namespace
}  // namespace bf
