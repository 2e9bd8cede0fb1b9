#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace bf {

// --frame-log: where each frame's time went, one tab-separated line a frame under a header
// line, so that a long frame can be told from the others and its cost pinned on a phase.
class FrameLog {
 public:
  struct Frame {
    int64_t index = 0;
    double seconds = 0;      // unscaled game time
    double totalMs = 0;      // as --stats counts it: the work, the rasterising included
    double updateMs = 0;     // the engine's frame, events and script included
    double prepareMs = 0;    // working out what to draw, new texts and pictures included
    double submitMs = 0;     // handing it to the driver
    double rasteriseMs = 0;  // the driver's flush, to the last pixel
    double swapMs = 0;       // putting it on screen
    bool drawn = false;
    int64_t textsRendered = 0;
    int64_t picturesUploaded = 0;
  };

  FrameLog() = default;
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // Creates the file (or empties it) and writes the header. False with the reason.
  bool Open(const std::string& path, std::string& error);
  void Write(const Frame& frame);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace bf
