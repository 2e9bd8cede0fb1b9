#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/build_order.h"
#include "platform/services/build_settings.h"
#include "tests/support/game_binary.h"

namespace bf {
namespace {

using test::GameBinary;
using test::TraceLine;

// The bot on the runner, opened directly: through the gates that grow the crowd it outlasts
// the zone's 30 points and wins at the finish; through the bad gates it runs out at the zone.
TEST(MultiplyRunnerScriptTest, TheBotWinsThroughTheGoodGatesAndLosesThroughTheBad) {
  struct Case {
    const char* goal;
    const char* seed;
    const char* line;
    const char* fail;
  };
  for (Case c : {Case{"win", "1", "MultiplyRunner won", "false"},
                 Case{"win", "140", "MultiplyRunner won", "false"},
                 Case{"lose", "1", "MultiplyRunner lost", "true"}}) {
    SCOPED_TRACE(std::string(c.goal) + " seed " + c.seed);
    GameBinary binary;
    std::string level =
        std::to_string(ToSceneList(GameScenes(BuildSettings{})).IndexOf("MultiplyRunner"));
    GameBinary::Outcome run = binary.Play(
        {"--autoplay", c.goal, "--challenges", "1", "--seed", c.seed, "--open-scene", level});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
    std::vector<TraceLine> ends = test::Of(run.trace, "end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["fail"], c.fail);
    int spawned = 0;
    for (const TraceLine& line : test::Of(run.trace, "log"))
      spawned += line["text"].rfind("(", 0) == 0;
    if (std::string(c.goal) == "lose") {
      EXPECT_EQ(spawned, 0) << "not even the start's gates";
    } else {
      EXPECT_GE(spawned, 30) << "a crowd for every point of the zone";
    }
    if (std::string(c.seed) == "140") {
      EXPECT_GT(spawned, 300) << "three multiplying gates";
    }
  }
}

}  // namespace
}  // namespace bf
