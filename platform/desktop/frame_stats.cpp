/*
 * Gathers the figures for a window run's closing report. Frame times pile up unsorted in
 * FrameStats, drawn ones in a second list as well, and are sorted only when a percentile is asked
 * for. MappedFiles is a snapshot to take before the window opens, since its later sum counts only
 * files absent from it. The free functions ask the kernel or the own heap's counter about the
 * whole process.
 */
#include "platform/desktop/frame_stats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/memory/own_heap.h"

namespace bf {

namespace {

// The file a line of /proc/self/maps or smaps maps, if it names one.
std::optional<std::string> MappedFile(const std::string& line) {
  // A path follows a space and starts with a slash; anonymous memory and names such as [heap] have
  // none. The dash of the address range must come before the first space, which rules out other
  // lines of smaps.
  size_t slash = line.find(" /");
  if (slash == std::string::npos || line.find('-') > line.find(' ')) return std::nullopt;
  return line.substr(slash + 1);
}

}  // namespace

// Ten minutes at 60 frames a second before the lists grow.
FrameStats::FrameStats() {
  frames_.reserve(36000);
  drawn_.reserve(36000);
}

void FrameStats::Add(double milliseconds, bool drawn) {
  frames_.push_back(milliseconds);
  if (drawn) drawn_.push_back(milliseconds);
}

double FrameStats::PercentileOf(const std::vector<double>& frames, double p) {
  if (frames.empty()) return 0;
  // Sorts a copy, so the recorded times keep their order.
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  // With 10 frames, p 99 gives ceil(9.9) = 10 and so index 9, the longest; p 50 gives index 4; p 0
  // gives rank 0, which is held at index 0.
  double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
  size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameStats::Summary(double peakMegabytes, double driverMegabytes,
                                std::optional<double> ownHeapMegabytes) const {
  char ownHeap[64] = "own heap not counted";
  if (ownHeapMegabytes)
    std::snprintf(ownHeap, sizeof ownHeap, "own heap peak %.1f MB", *ownHeapMegabytes);
  char line[480];
  std::snprintf(line, sizeof line,
                "frames %zu (%zu drawn), frame time median %.2f ms, p99 %.2f ms, max %.2f ms; "
                "drawn frames median %.2f ms, p99 %.2f ms; first frame shown %.0f ms after "
                "launch; peak memory %.1f MB, of which the window system's and graphics "
                "driver's libraries %.1f MB; %s",
                frames_.size(), drawn_.size(), Percentile(50), Percentile(99), Percentile(100),
                DrawnPercentile(50), DrawnPercentile(99), firstShown_.value_or(0), peakMegabytes,
                driverMegabytes, ownHeap);
  return line;
}

MappedFiles::MappedFiles() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (auto file = MappedFile(line)) files_.insert(*file);
}

double MappedFiles::AddedResidentMegabytes() const {
  std::ifstream smaps("/proc/self/smaps");
  double kilobytes = 0;
  bool counted = false;
  for (std::string line; std::getline(smaps, line);) {
    if (line.starts_with("Rss:")) {
      // The Rss line comes after its mapping's first line, so `counted` still speaks for that
      // mapping.
      if (counted) kilobytes += std::stod(line.substr(4));
      continue;
    }
    // A mapping's first line: its address range, then its file if it has one.
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
        line.find('-') < line.find(' ')) {
      std::optional<std::string> file = MappedFile(line);
      // A mapping without a file turns counting off again until the next one.
      counted = file && !files_.contains(*file);
    }
  }
  return kilobytes / 1024.0;
}

double PeakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::optional<double> OwnHeapPeakMegabytes() {
  if (!OwnHeap::Counted()) return std::nullopt;
  return static_cast<double>(OwnHeap::PeakBytes()) / (1024.0 * 1024.0);
}

double ProcessAgeMilliseconds() {
  // Field 22 of /proc/self/stat is the start, in clock ticks since boot; the command's name
  // (field 2, in brackets) may hold spaces, so the fields are counted after it.
  std::ifstream stat("/proc/self/stat");
  std::string all;
  std::getline(stat, all);
  // The last bracket is the one sought, as the name may hold brackets too.
  size_t close = all.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(all.substr(close + 2));
  std::string field;
  // Reads past fields 3 to 21, which leaves the start time next in the stream.
  for (int i = 3; i < 22; ++i)
    fields >> field;
  double ticks = 0;
  fields >> ticks;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  double nowSeconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  // At 100 ticks a second, a start at tick 5000 is 50 s after boot; if the clock reads 50.25 s,
  // the age is 250 ms.
  return (nowSeconds - ticks / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000.0;
}

}  // namespace bf
