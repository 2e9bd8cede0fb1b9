#include <string>

#include <gtest/gtest.h>

#include "app/build_order.h"
#include "platform/services/build_settings.h"
#include "tests/support/game_binary.h"

namespace bf {
namespace {

// The QA bot reads the safe shape off the HUD and stands on it, or on another on purpose,
// whatever the draws.
TEST(PlatformsBotTest, AutoplayWinsAndLosesThePlatformsWhateverTheShapes) {
  int level = ToSceneList(GameScenes(BuildSettings{})).IndexOf("CandyPlatforms");
  for (const char* goal : {"win", "lose"})
    for (int seed : {2, 9, 31}) {
      SCOPED_TRACE(std::string(goal) + ", seed " + std::to_string(seed));
      test::GameBinary binary;
      test::GameBinary::Outcome run =
          binary.Play({"--autoplay", goal, "--challenges", "1", "--open-scene",
                       std::to_string(level), "--seed", std::to_string(seed)});
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_NE(run.out.find(std::string("CandyPlatforms ") + (goal[0] == 'w' ? "won" : "lost")),
                std::string::npos)
          << run.out;
    }
}

}  // namespace
}  // namespace bf
