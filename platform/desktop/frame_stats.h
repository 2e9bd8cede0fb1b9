#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bf {

// Frame times of a window run, for --stats: percentiles when the window closes, over every
// frame and over the frames that were drawn (a frame that looks as the one on screen is not).
class FrameStats {
 public:
  FrameStats();
  void Add(double milliseconds, bool drawn);
  size_t Count() const { return frames_.size(); }
  size_t DrawnCount() const { return drawn_.size(); }
  // The p-th percentile (0..100, nearest rank) of the frame times; 0 with no frames.
  double Percentile(double p) const { return PercentileOf(frames_, p); }
  double DrawnPercentile(double p) const { return PercentileOf(drawn_, p); }
  // When the first frame reached the screen, in milliseconds after the process started.
  void SetFirstShown(double milliseconds) { firstShown_ = milliseconds; }
  bool FirstShown() const { return firstShown_.has_value(); }

  // "frames N (M drawn), frame time median A ms, p99 B ms, max C ms; drawn frames median D ms,
  // p99 E ms; first frame shown F ms after launch; peak memory G MB, of which the window
  // system's and graphics driver's libraries H MB; own heap peak I MB" (or "own heap not
  // counted" in a build without the counter).
  std::string Summary(double peakMegabytes, double driverMegabytes,
                      std::optional<double> ownHeapMegabytes) const;

 private:
  static double PercentileOf(const std::vector<double>& frames, double p);

  std::vector<double> frames_;
  std::vector<double> drawn_;
  std::optional<double> firstShown_;
};

// The files this process has mapped (its libraries), to tell later which came with the window.
class MappedFiles {
 public:
  // The files mapped now.
  MappedFiles();
  // Resident memory of the files mapped since this was made, in megabytes: what the window
  // system and the graphics driver brought in.
  double AddedResidentMegabytes() const;

 private:
  std::set<std::string> files_;
};

// The process's peak resident memory so far, in megabytes.
double PeakMemoryMegabytes();
// The most our own code has held on the heap at once, in megabytes (platform/memory/own_heap.h);
// none in a program without the counter.
std::optional<double> OwnHeapPeakMegabytes();
// How long ago the process started, in milliseconds (to the kernel's clock tick, 10 ms).
double ProcessAgeMilliseconds();

}  // namespace bf
