#include "platform/desktop/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bf {

// Ten minutes at 60 frames a second before the list grows.
FrameStats::FrameStats() {
  frames_.reserve(36000);
}

double FrameStats::Percentile(double p) const {
  if (frames_.empty()) return 0;
  std::vector<double> sorted = frames_;
  std::sort(sorted.begin(), sorted.end());
  double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
  size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameStats::Summary(double peakMegabytes) const {
  char line[160];
  std::snprintf(line, sizeof line,
                "frames %zu, frame time median %.2f ms, p99 %.2f ms, max %.2f ms, peak memory "
                "%.1f MB",
                frames_.size(), Percentile(50), Percentile(99), Percentile(100), peakMegabytes);
  return line;
}

double PeakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace bf
