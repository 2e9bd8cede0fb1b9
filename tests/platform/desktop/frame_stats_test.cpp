/*
 * Checks the figures reported about a run: frame time percentiles, peak memory, memory resident
 * from mapped files, and the age of the process. The percentiles and the summary are tested on
 * fixed input with exact results. The others are measured on the running test process, so they are
 * compared within a tolerance.
 */
#include "platform/desktop/frame_stats.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace bf {
namespace {

TEST(FrameStatsTest, PercentilesAreNearestRankOverAllFramesAndOverTheDrawnOnes) {
  FrameStats stats;
  // Without frames a percentile is 0, not an error.
  EXPECT_EQ(stats.Percentile(50), 0);
  EXPECT_EQ(stats.DrawnPercentile(50), 0);
  for (int ms = 100; ms >= 1; --ms)
    stats.Add(ms, ms % 10 == 0);  // order does not matter
  EXPECT_EQ(stats.Count(), 100u);
  EXPECT_EQ(stats.DrawnCount(), 10u);
  EXPECT_EQ(stats.Percentile(50), 50);
  EXPECT_EQ(stats.Percentile(99), 99);
  EXPECT_EQ(stats.Percentile(100), 100);
  EXPECT_EQ(stats.Percentile(0), 1);
  EXPECT_EQ(stats.DrawnPercentile(50), 50);
  // The drawn frames are 10, 20 up to 100 ms. Nearest rank takes entry ceil(0.99 * 10) = 10, which
  // is 100 ms, while the median is entry 5, 50 ms.
  EXPECT_EQ(stats.DrawnPercentile(99), 100);
  EXPECT_FALSE(stats.FirstShown());
  stats.SetFirstShown(123.4);
  const std::string figures =
      "frames 100 (10 drawn), frame time median 50.00 ms, p99 99.00 ms, max 100.00 ms; "
      "drawn frames median 50.00 ms, p99 100.00 ms; first frame shown 123 ms after launch; "
      "peak memory 42.5 MB, of which the window system's and graphics driver's libraries "
      "30.2 MB; ";
  EXPECT_EQ(stats.Summary(42.5, 30.25, 9.64), figures + "own heap peak 9.6 MB");
  EXPECT_EQ(stats.Summary(42.5, 30.25, std::nullopt), figures + "own heap not counted");
}

TEST(FrameStatsTest, PeakMemoryIsThisProcesssResidentPeakInMegabytes) {
  std::ifstream status("/proc/self/status");
  std::string line;
  double kilobytes = 0;
  while (std::getline(status, line))
    if (line.starts_with("VmHWM:")) kilobytes = std::stod(line.substr(6));
  ASSERT_GT(kilobytes, 0);
  // The peak can rise between the two readings, hence the margin.
  EXPECT_NEAR(PeakMemoryMegabytes(), kilobytes / 1024, 2.0);
}

TEST(FrameStatsTest, CountsTheResidentMemoryOfFilesMappedSinceTheStart) {
  MappedFiles before;
  EXPECT_NEAR(before.AddedResidentMegabytes(), 0, 0.01);
  std::string path =
      (std::filesystem::temp_directory_path() / ("bf-mapped-" + std::to_string(getpid()))).string();
  constexpr size_t kBytes = 4 << 20;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  // The new file is empty and must be given its size first: touching a mapped page beyond the end
  // of a file raises SIGBUS.
  ASSERT_EQ(ftruncate(fd, kBytes), 0);
  void* mapped = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  // Only the half that is touched is resident.
  for (size_t i = 0; i < kBytes / 2; i += 4096)
    static_cast<char*>(mapped)[i] = 1;
  // One write per 4096 bytes over the first 2 MB of 4 brings in just those pages.
  EXPECT_NEAR(before.AddedResidentMegabytes(), 2.0, 0.1);
  // A new object takes the mapping into its own starting point, so it counts nothing as added.
  EXPECT_NEAR(MappedFiles().AddedResidentMegabytes(), 0, 0.01);
  munmap(mapped, kBytes);
  close(fd);
  std::filesystem::remove(path);
}

TEST(FrameStatsTest, TheProcessAgeRunsWithTheClock) {
  double before = ProcessAgeMilliseconds();
  EXPECT_GT(before, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // A sleep lasts at least the time asked for and may overrun, so the difference is only held to
  // within 20 ms.
  EXPECT_NEAR(ProcessAgeMilliseconds() - before, 50, 20);
}

}  // namespace
}  // namespace bf
