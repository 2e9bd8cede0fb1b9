/*
 * Runs the game binary with candy carving as its saved level and judges it from outside, by its
 * exit status, output and trace. Play writes the preferences into the binary's data directory
 * before launching it, so the game starts on that level. One test drives the input from a timed
 * script, the other leaves both outcomes to the autoplay bot.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/build_order.h"
#include "platform/prefs/file_preferences_store.h"
#include "platform/services/build_settings.h"
#include "tests/support/game_binary.h"

namespace bf {
namespace {

using test::GameBinary;
using test::TimeOf;
using test::TraceLine;

// The real binary with candy carving as the saved level.
GameBinary::Outcome Play(GameBinary& binary, const std::vector<std::string>& args,
                         const std::string& script = "") {
  FilePreferencesStore store(binary.DataDir(), [](std::string_view) {});
  store.SetInt("FirstBoot", 0);
  // The saved level is an index into the build order, looked up by scene name so that reordering
  // the scenes does not break these tests.
  store.SetInt("SavedLastLevel", ToSceneList(GameScenes(BuildSettings{})).IndexOf("CandyCarving"));
  store.Save();
  GameBinary::Outcome run = binary.Play(args, script);
  // A lost challenge is also expected to exit with status 0; only the trace tells the outcomes
  // apart.
  EXPECT_EQ(run.status, 0) << run.err;
  return run;
}

// Counts log lines that begin with the prefix, so a shorter prefix covers a whole family of
// messages.
int Logged(const std::vector<TraceLine>& trace, const std::string& prefix) {
  int n = 0;
  for (const TraceLine& line : test::Of(trace, "log"))
    n += line["text"].rfind(prefix, 0) == 0;
  return n;
}

TEST(CandyScriptTest, APressHeldThreeSecondsAfterChoosingACaseLosesAndShowsTheLoseScreen) {
  GameBinary binary;
  // The press at 5.5 is never released, so the limit runs out at 5.5 + 3 = 8.5; running until 12
  // leaves time for the lose screen to appear.
  GameBinary::Outcome run = Play(binary, {"--until", "12"},
                                 "3.0 tap 0.5 0.1\n"
                                 "4.6 tap-object \"Candy 2\"\n"
                                 "5.5 press 0.5 0.7\n");
  std::vector<TraceLine> ends = test::Of(run.trace, "end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["fail"], "true");
  EXPECT_NEAR(TimeOf(ends[0]), 8.5, 0.05) << "three seconds after the press";
  EXPECT_EQ(Logged(run.trace, "Calling end 3"), 1);
  EXPECT_EQ(Logged(run.trace, "Current form is: "), 1);
  bool lost = false;
  for (const TraceLine& line : test::Of(run.trace, "screen"))
    lost = lost || (line["name"] == "LoseScreen" && line["shown"] == "true");
  EXPECT_TRUE(lost);
}

TEST(CandyScriptTest, TheBotCutsInBurstsToWinAndHoldsOnToLose) {
  struct Case {
    const char* goal;
    const char* line;
    const char* fail;
  };
  for (Case c :
       {Case{"win", "CandyCarving   won", "false"}, Case{"lose", "CandyCarving   lost", "true"}}) {
    SCOPED_TRACE(c.goal);
    GameBinary binary;
    GameBinary::Outcome run = Play(binary, {"--autoplay", c.goal, "--challenges", "1"});
    EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
    std::vector<TraceLine> ends = test::Of(run.trace, "end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["fail"], c.fail);
    if (std::string(c.goal) == "win") {
      // Every piece and the last marker: a stop each, all good.
      EXPECT_GE(Logged(run.trace, "Stopping the bar at "), 3);
      // Without a number, the prefix matches every "Calling end" line, so a win must log none of
      // them.
      EXPECT_EQ(Logged(run.trace, "Calling end"), 0);
    }
  }
}

}  // namespace
}  // namespace bf
