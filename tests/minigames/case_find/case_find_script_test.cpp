#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/minigames/case_find/seeded_deal.h"
#include "tests/support/game_binary.h"

namespace bf {
namespace {

using test::GameBinary;
using test::TimeOf;
using test::TraceLine;

constexpr uint64_t kSeed = 11;

// The real binary, driven by `tap-object "Case N"` lines; the cases are named from the deal
// that the seed makes.
class CaseFindScriptTest : public ::testing::Test {
 protected:
  CaseFindScriptTest() : pairs_(test::PairsOf(test::SeededDeal(kSeed))) {}

  // The case `which` (0 or 1) of pair `pair`, as a script names it.
  std::string Case(size_t pair, int which) const {
    return "\"" + test::CaseName(pairs_.at(pair)[static_cast<size_t>(which)]) + "\"";
  }

  // The binary opens case find as the saved level, wherever the build order puts it.
  GameBinary::Outcome Play(const std::string& script, double until) {
    binary_.SaveLevel("CaseFind");
    GameBinary::Outcome run =
        binary_.Play({"--seed", std::to_string(kSeed), "--until", std::to_string(until)}, script);
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
  }

  std::vector<std::array<int, 2>> pairs_;
  GameBinary binary_;
};

std::vector<std::pair<std::string, double>> Haptics(const std::vector<TraceLine>& trace) {
  std::vector<std::pair<std::string, double>> out;
  for (const TraceLine& line : test::Of(trace, "haptic"))
    out.emplace_back(line["name"], TimeOf(line));
  return out;
}

void ExpectHaptics(const std::vector<TraceLine>& trace,
                   const std::vector<std::pair<std::string, double>>& expected) {
  auto actual = Haptics(trace);
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].first, expected[i].first) << "haptic " << i;
    EXPECT_NEAR(actual[i].second, expected[i].second, 0.02) << "haptic " << i;
  }
}

std::vector<double> LogTimes(const std::vector<TraceLine>& trace, const std::string& text) {
  std::vector<double> out;
  for (const TraceLine& line : test::Of(trace, "log"))
    if (line["text"] == text) out.push_back(TimeOf(line));
  return out;
}

TEST_F(CaseFindScriptTest, PicksMatchMismatchAndWinASecondAfterTheLastPick) {
  ASSERT_EQ(pairs_.size(), 4u);
  // Pairs P, Q, R, S. A found pair flies off a second after its pick, for a second; the taps
  // leave it the time, so that no flying case is in the way of the next press.
  // The starting tap lands beside the cases, where the found pairs will lie.
  std::string script =
      "3.0 tap 0.9 0.5\n"
      "# the deal comes at 3.5, and the preview lasts until 6.5\n"
      "5.0 tap-object " +
      Case(0, 0) +
      "\n"
      "7.0 tap-object " +
      Case(0, 0) +
      "\n"
      "7.5 tap-object " +
      Case(0, 1) +
      "\n"
      "10.0 tap-object " +
      Case(1, 0) +
      "\n"
      "10.5 tap-object " +
      Case(2, 0) +
      "\n"
      "# Q and R show until 11.5; S is picked meanwhile\n"
      "10.8 tap-object " +
      Case(3, 0) +
      "\n"
      "11.1 tap-object " +
      Case(3, 1) +
      "\n"
      "11.4 tap-object " +
      Case(1, 0) +
      "\n"
      "11.6 tap-object " +
      Case(1, 0) +
      "\n"
      "11.8 tap-object " +
      Case(1, 1) +
      "\n"
      "14.5 tap-object " +
      Case(2, 0) +
      "\n"
      "15.0 tap-object " +
      Case(2, 1) + "\n";
  GameBinary::Outcome run = Play(script, 18.5);

  ExpectHaptics(run.trace, {{"selection", 7.0},
                            {"selection", 7.5},
                            {"selection", 10.0},
                            {"warning", 10.5},
                            {"selection", 10.8},
                            {"selection", 11.1},
                            {"selection", 11.6},
                            {"selection", 11.8},
                            {"selection", 14.5},
                            {"selection", 15.0},
                            {"success", 18.0}});
  // The presses on a case that cannot open are heard and ignored: during the preview, and on
  // Q while it still shows.
  std::vector<double> clicks = LogTimes(run.trace, "Clicked on it");
  ASSERT_EQ(clicks.size(), 12u);
  EXPECT_NEAR(clicks[0], 5.0, 0.02);
  EXPECT_NEAR(clicks[7], 11.4, 0.02);

  auto ends = test::Of(run.trace, "end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["fail"], "false");
  EXPECT_NEAR(TimeOf(ends[0]), 16.0, 0.02) << "a second after the last pick";
}

TEST_F(CaseFindScriptTest, WithoutTheFourPairsTheTimerLosesFiftyNineSecondsAfterTheTap) {
  std::string script =
      "3.0 tap 0.5 0.5\n"
      "7.0 tap-object " +
      Case(0, 0) +
      "\n"
      "7.5 tap-object " +
      Case(1, 0) + "\n";
  GameBinary::Outcome run = Play(script, 64.5);

  ExpectHaptics(run.trace, {{"selection", 7.0}, {"warning", 7.5}, {"failure", 64.0}});
  auto ends = test::Of(run.trace, "end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["fail"], "true");
  EXPECT_NEAR(TimeOf(ends[0]), 3.0 + 59.0, 0.02);
  bool lost = false;
  for (const TraceLine& line : test::Of(run.trace, "screen"))
    lost = lost || (line["name"] == "LoseScreen" && line["shown"] == "true");
  EXPECT_TRUE(lost);
}

}  // namespace
}  // namespace bf
