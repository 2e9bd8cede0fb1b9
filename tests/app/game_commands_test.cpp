#include <string>

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "platform/runner/script.h"

namespace bf {
namespace {

// The commands of the simulated world, checked before the run like every other line.
TEST(GameCommandsTest, AnAdWatchIsAFiniteNumberOfSecondsUpToAnHour) {
  GameServices services;
  CommandTable table;
  RegisterGameCommands(table, services);
  for (const char* good : {"0", "0.5", "3600"})
    EXPECT_EQ(ParseScript(std::string("1 ads watch ") + good, "t", table).error, "") << good;
  // An endless ad holds the game for ever; 3e9 seconds does not fit the overlay's countdown.
  for (const char* bad : {"inf", "nan", "1e999", "3e9", "3600.5", "-2", "3s"})
    EXPECT_EQ(ParseScript(std::string("1 ads watch ") + bad, "t", table).error,
              std::string("t:1: ads: watch must be a number from 0 to 3600, got '") + bad + "'");
}

}  // namespace
}  // namespace bf
