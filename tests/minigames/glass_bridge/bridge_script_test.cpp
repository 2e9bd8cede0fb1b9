/*
 * Runs the real binary on the glass bridge with timed press scripts and checks the trace it leaves
 * for a win and for a loss. The safe panes are not known beforehand, so the same seed is first
 * played in an in-process harness and the panes are read from there. This works only while both
 * runs start from the same saved preferences and scene list, as the random draws must come in the
 * same order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/build_order.h"
#include "platform/prefs/file_preferences_store.h"
#include "platform/services/build_settings.h"
#include "tests/minigames/glass_bridge/bridge_fixture.h"
#include "tests/support/game_binary.h"

namespace bf {
namespace {

using test::GameBinary;
using test::TimeOf;
using test::TraceLine;

constexpr uint64_t kSeed = 17;

// The saved level is an index into the build order, so it is looked up by scene name and follows
// any reordering.
int BridgeLevel() {
  return ToSceneList(GameScenes(BuildSettings{})).IndexOf("GlassBridge");
}

// The safe pane of every row in a run of the game with this seed that opens the bridge as its
// saved level: the reveal's draws follow the scene loads, whenever the starting tap comes.
std::vector<int> SeededSafePanes(uint64_t seed) {
  // These are the same two values that Play saves for the binary, so both runs take the same way
  // to the bridge.
  MemoryPreferencesStore store;
  store.SetInt("FirstBoot", 0);
  store.SetInt("SavedLastLevel", BridgeLevel());
  test::GameHarness::Options options;
  options.seed = seed;
  options.scenes = [](const BuildSettings& settings) { return GameScenes(settings); };
  test::GameHarness h(options, &store);
  h.BootToFirstLevel();
  EXPECT_TRUE(h.InScene("GlassBridge"));
  h.Tap(0.5f, 0.5f);
  // The reveal is drawn half a second after the tap, so 0.6 seconds is just enough to have it.
  h.Seconds(0.6);
  return h.engine.FindByType<BridgeGame>()->choosedGlass;
}

class BridgeScriptTest : public ::testing::Test {
 protected:
  BridgeScriptTest() : safe_(SeededSafePanes(kSeed)) {}

  GameBinary::Outcome Play(const std::string& script, double until) {
    FilePreferencesStore store(binary_.DataDir(), [](std::string_view) {});
    store.SetInt("FirstBoot", 0);
    store.SetInt("SavedLastLevel", BridgeLevel());
    // The store has to be written out before the binary starts, since the other process can read
    // only the files.
    store.Save();
    GameBinary::Outcome run =
        binary_.Play({"--seed", std::to_string(kSeed), "--until", std::to_string(until)}, script);
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
  }
  std::string Press(double at, int pane) const {
    return std::to_string(at) + " tap-object \"" + test::PaneName(pane) + "\"\n";
  }
  static bool Shown(const std::vector<TraceLine>& trace, const std::string& screen) {
    for (const TraceLine& line : test::Of(trace, "screen"))
      if (line["name"] == screen && line["shown"] == "true") return true;
    return false;
  }

  std::vector<int> safe_;
  GameBinary binary_;
};

TEST_F(BridgeScriptTest, CrossingByTheRevealedPanesWinsFourSecondsAfterTheLastPress) {
  ASSERT_EQ(safe_.size(), 8u);
  // The challenge starts at 3.5 s; the reveal ends at 9.5 s.
  std::string script = "3.0 tap 0.5 0.5\n";
  double last = 0;
  // Presses come 2.5 seconds apart from 10.0, so the eighth sets last to 27.5 and the run goes on
  // until 34.5.
  for (size_t r = 0; r < safe_.size(); ++r)
    script += Press(last = 10.0 + 2.5 * static_cast<double>(r), safe_[r]);
  GameBinary::Outcome run = Play(script, last + 7);

  std::vector<std::string> landings;
  // A landing logs the bare row number. Picking texts of one character finds them as long as there
  // are fewer than ten rows.
  for (const TraceLine& line : test::Of(run.trace, "log"))
    if (line["text"].size() == 1) landings.push_back(line["text"]);
  EXPECT_EQ(landings, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
  auto ends = test::Of(run.trace, "end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["fail"], "false");
  // The release comes a frame after the press.
  EXPECT_NEAR(TimeOf(ends[0]), last + 1.0 / 60 + 2.25 + 1.75, 0.02);
  EXPECT_TRUE(Shown(run.trace, "WinScreen"));
}

TEST_F(BridgeScriptTest, TheOtherPaneOfTheSecondRowShattersAndLoses) {
  // The panes of a row are numbered 2r and 2r + 1, so flipping the lowest bit gives the neighbour:
  // 2 becomes 3, and 3 becomes 2.
  int wrong = safe_[1] ^ 1;
  GameBinary::Outcome run =
      Play("3.0 tap 0.5 0.5\n" + Press(10.0, safe_[0]) + Press(12.5, wrong), 17);
  auto ends = test::Of(run.trace, "end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["fail"], "true");
  EXPECT_NEAR(TimeOf(ends[0]), 12.5 + 1.0 / 60 + 1.75, 0.02) << "at the landing";
  EXPECT_TRUE(Shown(run.trace, "LoseScreen"));
  EXPECT_FALSE(Shown(run.trace, "WinScreen"));
}

}  // namespace
}  // namespace bf
