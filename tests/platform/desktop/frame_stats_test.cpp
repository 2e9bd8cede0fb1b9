#include "platform/desktop/frame_stats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace bf {
namespace {

TEST(FrameStatsTest, PercentilesAreNearestRankOverTheFrames) {
  FrameStats stats;
  EXPECT_EQ(stats.Percentile(50), 0);
  for (int ms = 100; ms >= 1; --ms)
    stats.Add(ms);  // order does not matter
  EXPECT_EQ(stats.Percentile(50), 50);
  EXPECT_EQ(stats.Percentile(99), 99);
  EXPECT_EQ(stats.Percentile(100), 100);
  EXPECT_EQ(stats.Percentile(0), 1);
  EXPECT_EQ(stats.Summary(42.5),
            "frames 100, frame time median 50.00 ms, p99 99.00 ms, max 100.00 ms, peak memory "
            "42.5 MB");
}

TEST(FrameStatsTest, PeakMemoryIsThisProcesssResidentPeakInMegabytes) {
  std::ifstream status("/proc/self/status");
  std::string line;
  double kilobytes = 0;
  while (std::getline(status, line))
    if (line.starts_with("VmHWM:")) kilobytes = std::stod(line.substr(6));
  ASSERT_GT(kilobytes, 0);
  EXPECT_NEAR(PeakMemoryMegabytes(), kilobytes / 1024, 2.0);
}

}  // namespace
}  // namespace bf
