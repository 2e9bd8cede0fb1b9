#pragma once

#include <string>
#include <vector>

namespace bf {

// Frame times of a window run, for --stats: percentiles when the window closes.
class FrameStats {
 public:
  FrameStats();
  void Add(double milliseconds) { frames_.push_back(milliseconds); }
  size_t Count() const { return frames_.size(); }
  // The p-th percentile (0..100, nearest rank) of the frame times; 0 with no frames.
  double Percentile(double p) const;
  // "frames N, frame time median A ms, p99 B ms, max C ms, peak memory D MB".
  std::string Summary(double peakMegabytes) const;

 private:
  std::vector<double> frames_;
};

// The process's peak resident memory so far, in megabytes.
double PeakMemoryMegabytes();

}  // namespace bf
