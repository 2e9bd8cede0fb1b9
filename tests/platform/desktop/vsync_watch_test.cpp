/*
 * Feeds lists of frame times, in seconds, to a watch and checks its verdict on whether swaps still
 * wait for the screen's refresh.
 */
#include "platform/desktop/vsync_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace bf {
namespace {

TEST(VsyncWatchTest, TellsSwapsThatWaitFromSwapsThatReturnAtOnce) {
  constexpr double kRefresh = 1.0 / 60;
  constexpr double kFast = 0.002;
  auto repeat = [](double seconds, int times) { return std::vector<double>(times, seconds); };
  auto join = [](std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* what;
    std::vector<double> frames;
    bool holds;
  };
  // The rows put the limit at eight fast frames in a row. Seven, one wait and seven more still
  // hold, though 14 were fast; 60 waits and then eight fast do not. A frame of 0.8 * 16.7 = 13.3
  // ms still counts as a wait.
  const Case cases[] = {
      {"every frame a refresh apart", repeat(kRefresh, 120), true},
      {"a little jitter either side", join(repeat(0.8 * kRefresh, 60), repeat(kRefresh, 60)), true},
      {"the driver's queue filling first", join(repeat(kFast, 3), repeat(kRefresh, 120)), true},
      {"fast runs broken by a wait",
       join(join(repeat(kFast, 7), repeat(kRefresh, 1)), repeat(kFast, 7)), true},
      {"no swap waits", repeat(kFast, 120), false},
      {"waits that stop", join(repeat(kRefresh, 60), repeat(kFast, 8)), false},
      {"once found out, for good", join(repeat(kFast, 8), repeat(kRefresh, 120)), false},
  };
  for (const Case& c : cases) {
    // Each row needs a new watch, since a lost verdict does not come back.
    VsyncWatch watch(kRefresh);
    for (double seconds : c.frames)
      watch.Add(seconds);
    EXPECT_EQ(watch.Holds(), c.holds) << c.what;
  }
}

}  // namespace
}  // namespace bf
