/*
 * Runs the red light challenges through the game binary and reads the results from its trace and
 * printed summary. One test scripts a held finger and times the death against the first red light;
 * the other lets the bot win and lose both the plain and the sniper variant. Two helpers reduce
 * the trace to the times of a log text and the fail flags of the endings, so that events can be
 * compared by their time stamps.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_binary.h"

namespace bf {
namespace {

using test::GameBinary;
using test::TimeOf;
using test::TraceLine;

// Matches the whole text, not a prefix, and keeps trace order, so the first entry is the first
// occurrence.
std::vector<double> LogTimes(const std::vector<TraceLine>& trace, const std::string& text) {
  std::vector<double> out;
  for (const TraceLine& line : test::Of(trace, "log"))
    if (line["text"] == text) out.push_back(TimeOf(line));
  return out;
}

std::vector<std::string> Ends(const std::vector<TraceLine>& trace) {
  std::vector<std::string> out;
  for (const TraceLine& line : test::Of(trace, "end"))
    out.push_back(line["fail"]);
  return out;
}

// A finger held down from the start runs the player into the first red light, where it dies
// half a second in; the lose screen follows two seconds later.
TEST(RedLightRunTest, APressHeldFromTheStartDiesHalfASecondIntoTheFirstRed) {
  GameBinary binary;
  GameBinary::Outcome run = binary.Play({"--seed", "6", "--until", "20"},
                                        "2 tap 0.5 0.5\n"
                                        "2.2 press 0.5 0.7\n"
                                        "12 inspect Player\n");
  // A failed assertion leaves the test at once, which protects the indexing of the first red and
  // the first end further down.
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<double> reds = LogTimes(run.trace, "Current light is red: True");
  ASSERT_FALSE(reds.empty());
  auto ends = test::Of(run.trace, "end");
  ASSERT_EQ(Ends(run.trace), std::vector<std::string>{"true"});
  // The allowance is one and a half frames at 60 a second, since both events are stamped on frame
  // boundaries.
  EXPECT_NEAR(TimeOf(ends[0]) - reds[0], 0.5, 1.5 / 60);
  EXPECT_EQ(test::Of(run.trace, "inspect")[0]["state"], "Death");
  bool lost = false;
  // The screen must be shown, and not sooner than about two seconds after the end; 1.99 leaves
  // room for rounding.
  for (const TraceLine& line : test::Of(run.trace, "screen"))
    lost = lost || (line["name"] == "LoseScreen" && line["shown"] == "true" &&
                    TimeOf(line) - TimeOf(ends[0]) > 1.99);
  EXPECT_TRUE(lost);
}

TEST(RedLightRunTest, TheBotWinsAndLosesEachVariant) {
  struct Case {
    const char* scene;
    const char* goal;
  };
  for (Case c : {Case{"RedLight", "win"}, Case{"RedLight", "lose"}, Case{"Sniper", "win"},
                 Case{"Sniper", "lose"}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.goal);
    bool win = std::string(c.goal) == "win";
    GameBinary binary;
    // The level to play is saved beforehand because the autoplay arguments name only the goal, the
    // number of challenges and the seed.
    binary.SaveLevel(c.scene);
    GameBinary::Outcome run =
        binary.Play({"--autoplay", c.goal, "--challenges", "1", "--seed", "12"});
    ASSERT_EQ(run.status, 0) << run.err;
    char scene[32] = "", result[16] = "";
    // The level number is skipped and does not count, so a full match converts two fields. The
    // widths 31 and 15 leave room for the terminating zero in each buffer.
    ASSERT_EQ(std::sscanf(run.out.c_str(), "challenge 1 level %*d %31s %15s", scene, result), 2)
        << run.out;
    EXPECT_STREQ(scene, c.scene);
    EXPECT_STREQ(result, win ? "won" : "lost");
    EXPECT_EQ(Ends(run.trace), std::vector<std::string>{win ? "false" : "true"});
    std::vector<double> reds = LogTimes(run.trace, "Current light is red: True");
    ASSERT_FALSE(reds.empty()) << "it played through a red light";
    if (std::string(c.scene) == "Sniper") {
      // Every shot the winner takes is at a marked contestant; the loser's first is not.
      EXPECT_EQ(LogTimes(run.trace, "Game over 1").size(), win ? 0u : 1u);
      EXPECT_EQ(LogTimes(run.trace, "Game over 3").size(), 0u);
      if (win) {
        EXPECT_FALSE(LogTimes(run.trace, "On interstitial end").empty());
      }
    } else if (!win) {
      // In the plain variant the bot loses as the held finger does, dying half a second into the
      // first red.
      EXPECT_NEAR(TimeOf(test::Of(run.trace, "end")[0]) - reds[0], 0.5, 1.5 / 60);
    }
  }
}

}  // namespace
}  // namespace bf
