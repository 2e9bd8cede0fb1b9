#include <cstdio>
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

TEST(MarblesScriptTest, AFlickGoesIntoTheHole) {
  GameBinary binary;
  GameBinary::Outcome run =
      binary.PlayLevel("Marbles", "2.0 tap 0.5 0.5\n3.0 press 0.5 0.6\n3.1 release\n", 7);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(test::Of(run.trace, "end").size(), 1u);
  EXPECT_EQ(test::Of(run.trace, "end")[0]["fail"], "false");
  EXPECT_LT(TimeOf(test::Of(run.trace, "end")[0]), 4) << "dropped in within a second";
  std::vector<std::string> logs = LogTexts(run.trace);
  EXPECT_EQ(CountOf(logs, "Entering PushGameTriggerPlayer Marble 1 (SceneObject)"), 1);
  EXPECT_EQ(CountOf(logs, "I can spawn it"), 0);
}

TEST(MarblesScriptTest, ThreeSlowTouchesLoseOnceTheLastMarbleHasStopped) {
  // A half-second touch each, every time a new marble has come.
  GameBinary binary;
  GameBinary::Outcome run = binary.PlayLevel(
      "Marbles",
      "2.0 tap 0.5 0.5\n3.0 press 0.5 0.6\n3.5 release\n6.0 press 0.5 0.6\n6.5 release\n"
      "9.0 press 0.5 0.6\n9.5 release\n",
      14);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> logs = LogTexts(run.trace);
  EXPECT_EQ(CountOf(logs, "I can spawn it"), 2);
  EXPECT_EQ(CountOf(logs, "Fail"), 1);
  ASSERT_EQ(test::Of(run.trace, "end").size(), 1u);
  EXPECT_EQ(test::Of(run.trace, "end")[0]["fail"], "true");
  EXPECT_GT(TimeOf(test::Of(run.trace, "end")[0]), 9.5 + 0.5) << "after the last one stopped";
}

// At a high frame rate a touch of one frame is a thousandth of a second: it throws no harder
// than a touch of a sixtieth, and the marble ends in the gutter past the lane, not beyond the
// scene.
TEST(MarblesScriptTest, AOneFrameTouchAtAThousandFramesASecondStaysInTheScene) {
  GameBinary binary;
  binary.SaveLevel("Marbles");
  GameBinary::Outcome run = binary.Play(
      {"--fps", "1000", "--until", "7"},
      "2.0 tap 0.5 0.5\n3.0 press 0.5 0.6\n+0.001 release\n6.5 inspect \"Player Marble 1\"\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<TraceLine> inspected = test::Of(run.trace, "inspect");
  ASSERT_EQ(inspected.size(), 1u);
  EXPECT_EQ(CountOf(LogTexts(run.trace), "I can spawn it"), 1) << "it came to rest";
  const std::string& raw = inspected[0].raw;
  size_t at = raw.find("\"position\":[");
  ASSERT_NE(at, std::string::npos) << raw;
  float x = 0, y = 0, z = 0;
  ASSERT_EQ(std::sscanf(raw.c_str() + at + 12, "%f,%f,%f", &x, &y, &z), 3) << raw;
  EXPECT_GT(y, -1.5f) << raw;
  EXPECT_LT(z, 11) << "in the gutter, before the backstop: " << raw;
}

TEST(MarblesBotTest, TheBotFlicksIntoTheHoleOrJabsEachMarbleOverIt) {
  for (std::string goal : {"win", "lose"}) {
    GameBinary binary;
    GameBinary::Outcome run = binary.PlayBot("Marbles", goal);
    ASSERT_EQ(run.status, 0) << run.err;
    bool win = goal == "win";
    std::vector<std::string> logs = LogTexts(run.trace);
    // The first marble goes in; or each of the three flies over the hole, the last one losing.
    EXPECT_EQ(CountOf(logs, "I can spawn it"), win ? 0 : 2) << goal;
    EXPECT_EQ(CountOf(logs, "Fail"), win ? 0 : 1) << goal;
  }
}

}  // namespace
}  // namespace bf
