#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/build_order.h"
#include "minigames/candy_platforms/jump_candy_platform_manager.h"
#include "platform/prefs/file_preferences_store.h"
#include "platform/services/build_settings.h"
#include "tests/support/game_binary.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

using test::GameBinary;
using test::TimeOf;
using test::TraceLine;

constexpr uint64_t kSeed = 23;
// The tap at 3 s starts the challenge at 3.5 s; rows last four seconds, and each press comes
// a second into its row, once the row has risen.
constexpr double kStart = 3.5;
constexpr double kRowSeconds = 4;
constexpr int kRows = 8;

int PlatformsLevel() {
  return ToSceneList(GameScenes(BuildSettings{})).IndexOf("CandyPlatforms");
}

double PressTime(int row) {
  return kStart + kRowSeconds * row + 1.0;
}

// The safe platform of every row in a run of the game with this seed that opens the platforms
// as its saved level; the draws do not depend on where the player stands.
std::vector<std::string> SeededSafePlatforms(uint64_t seed) {
  MemoryPreferencesStore store;
  store.SetInt("FirstBoot", 0);
  store.SetInt("SavedLastLevel", PlatformsLevel());
  test::GameHarness::Options options;
  options.seed = seed;
  options.scenes = [](const BuildSettings& settings) { return GameScenes(settings); };
  test::GameHarness h(options, &store);
  h.BootToFirstLevel();
  EXPECT_TRUE(h.InScene("CandyPlatforms"));
  h.Tap(0.5f, 0.5f);
  auto* manager = h.engine.FindByType<JumpCandyPlatformManager>();
  std::vector<std::string> safe;
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_TRUE(h.RunUntil([&] { return manager->currentNumberOfPlatforms == row; }, 5));
    h.Seconds(1.0);
    safe.push_back(manager->correctPlatform->Name());
    h.TapObject(safe.back());
  }
  return safe;
}

class PlatformsScriptTest : public ::testing::Test {
 protected:
  PlatformsScriptTest() : safe_(SeededSafePlatforms(kSeed)) {}

  GameBinary::Outcome Play(const std::string& script, double until) {
    FilePreferencesStore store(binary_.DataDir(), [](std::string_view) {});
    store.SetInt("FirstBoot", 0);
    store.SetInt("SavedLastLevel", PlatformsLevel());
    store.Save();
    GameBinary::Outcome run =
        binary_.Play({"--seed", std::to_string(kSeed), "--until", std::to_string(until)}, script);
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
  }
  static std::string Press(int row, const std::string& platform) {
    return std::to_string(PressTime(row)) + " tap-object \"" + platform + "\"\n";
  }
  static std::vector<std::string> Logs(const std::vector<TraceLine>& trace) {
    std::vector<std::string> out;
    for (const TraceLine& line : test::Of(trace, "log"))
      if (line["text"].starts_with("Platform") || line["text"] == "Fail" ||
          line["text"] == "Finish line")
        out.push_back(line["text"]);
    return out;
  }

  std::vector<std::string> safe_;
  GameBinary binary_;
};

TEST_F(PlatformsScriptTest, StandingOnEverySafeShapeReachesTheFinishAndWins) {
  ASSERT_EQ(safe_.size(), static_cast<size_t>(kRows));
  std::string script = "3.0 tap 0.5 0.5\n";
  std::vector<std::string> expected;
  for (int row = 0; row < kRows; ++row) {
    script += Press(row, safe_[static_cast<size_t>(row)]);
    // Each row logs its safe platform when it opens, then the press.
    expected.push_back(safe_[static_cast<size_t>(row)]);
    expected.push_back(safe_[static_cast<size_t>(row)]);
  }
  expected.push_back("Finish line");
  double finish = kStart + kRowSeconds * kRows;
  GameBinary::Outcome run = Play(script, finish + 4);

  EXPECT_EQ(Logs(run.trace), expected);
  auto ends = test::Of(run.trace, "end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["fail"], "false");
  EXPECT_NEAR(TimeOf(ends[0]), finish + 1.0, 0.02) << "a second after the finish jump began";
}

TEST_F(PlatformsScriptTest, AnotherShapeInTheThirdRowFallsWhenItsCountdownEnds) {
  std::string script = "3.0 tap 0.5 0.5\n" + Press(0, safe_[0]) + Press(1, safe_[1]);
  // Platforms 0 to 3 and 4 to 7 travel as the two rows, platform n of shape n modulo 4: the
  // next shape of the safe one's row.
  int safe = safe_[2].back() - '0';
  std::string other = "Platform " + std::to_string(safe / 4 * 4 + (safe + 1) % 4);
  script += Press(2, other);
  GameBinary::Outcome run = Play(script, kStart + 3 * kRowSeconds + 3);

  std::vector<std::string> logs = Logs(run.trace);
  ASSERT_GE(logs.size(), 7u);
  EXPECT_EQ(logs[5], other);
  EXPECT_EQ(logs[6], "Fail");
  auto ends = test::Of(run.trace, "end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["fail"], "true");
  EXPECT_NEAR(TimeOf(ends[0]), kStart + 3 * kRowSeconds, 0.02);
}

}  // namespace
}  // namespace bf
