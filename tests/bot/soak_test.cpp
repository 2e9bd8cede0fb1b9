#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_binary.h"

namespace bf {
namespace {

using test::GameBinary;
using test::TraceLine;

int EnvOr(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

// The outside world failing under the game, on a cycle of 75 s for `seconds`: the network goes
// and comes back, ads stop loading, fail to show, pay no reward and last long, and the remote
// configuration turns revive and the ad threshold on and off.
std::string FaultScript(int seconds) {
  const char* cycle[] = {
      "+0 remote Revive=true ShowAdsAfter=3",
      "+12 network offline",
      "+9 network online",
      "+6 ads fill off",
      "+11 ads fill on",
      "+4 ads display fail",
      "+7 ads display ok",
      "+3 ads reward off",
      "+8 ads reward on ",
      "+0 ads watch 9",
      "+15 ads watch 2",
      "+0 remote Revive=false ShowAdsAfter=0 FailAd=true",
  };
  std::string script;
  for (int cycles = seconds / 75 + 1; cycles > 0; --cycles)
    for (const char* line : cycle)
      script += std::string(line) + "\n";
  return script;
}

// Walks the trace frame by frame: the chest's card is never on screen without its win screen.
void ExpectTheChestOnlyOnTheWinScreen(const std::vector<TraceLine>& trace) {
  std::set<std::string> shown;
  auto check = [&](const std::string& frame) {
    EXPECT_FALSE(shown.count("ChestUI") && !shown.count("WinScreen")) << "frame " << frame;
  };
  std::string frame;
  for (const TraceLine& line : trace) {
    if (line["frame"] != frame) check(frame);
    frame = line["frame"];
    if (!line.Is("screen")) continue;
    if (line["shown"] == "true")
      shown.insert(line["name"]);
    else
      shown.erase(line["name"]);
  }
  check(frame);
}

// The QA bot at random over many challenges with ad and network faults: the game never stands
// still, every challenge ends in a win or a loss, the chest's card goes with its win screen,
// and over the runs the bot takes every choice a player has. BF_SOAK_RUNS and
// BF_SOAK_CHALLENGES make it longer (`make soak`).
TEST(SoakTest, RandomPlayWithAdAndNetworkFaultsNeverStandsStill) {
  const int runs = EnvOr("BF_SOAK_RUNS", 8);
  const int challenges = EnvOr("BF_SOAK_CHALLENGES", 40);
  const std::vector<std::vector<std::string>> launches = {
      {}, {"--ads", "nofill"}, {"--online", "no"}, {"--social", "fail"}};
  // A challenge lasts a minute at most, its screens and ads a little more.
  const int seconds = std::min(challenges * 90, 86400);
  const std::string script = FaultScript(seconds);
  std::set<std::string> clicked;
  std::set<std::string> results;
  for (int run = 0; run < runs; ++run) {
    std::vector<std::string> args = {"--autoplay",   "random",
                                     "--challenges", std::to_string(challenges),
                                     "--seed",       std::to_string(run + 1),
                                     "--until",      std::to_string(seconds)};
    const std::vector<std::string>& launch = launches[static_cast<size_t>(run) % launches.size()];
    args.insert(args.end(), launch.begin(), launch.end());
    SCOPED_TRACE("seed " + std::to_string(run + 1));
    GameBinary binary;
    GameBinary::Outcome outcome = binary.Play(args, script);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::istringstream lines(outcome.out);
    int reported = 0;
    for (std::string line; std::getline(lines, line); ++reported) {
      char result[16] = "";
      std::sscanf(line.c_str(), "challenge %*d level %*d %*s %15s", result);
      results.insert(result);
      EXPECT_TRUE(std::string(result) == "won" || std::string(result) == "lost") << line;
    }
    EXPECT_EQ(reported, challenges);
    ExpectTheChestOnlyOnTheWinScreen(outcome.trace);
    for (const TraceLine& line : test::Of(outcome.trace, "click"))
      clicked.insert(line["name"].starts_with("Hat ") ? "Hat" : line["name"]);
  }
  EXPECT_EQ(results, (std::set<std::string>{"lost", "won"}));
  for (const char* choice :
       {"getXMoney", "continueButton", "unlockChestButton", "noThanksButton", "chestContinueButton",
        "reviveButton", "recontinueButton", "shopButton", "UnlockRandomNormal", "UnlockRandomAd",
        "Hat", "xCloseButton", "playgroundButton", "goBackButton", "adCloseButton"})
    EXPECT_TRUE(clicked.count(choice)) << "the bot never pressed " << choice;
}

}  // namespace
}  // namespace bf
