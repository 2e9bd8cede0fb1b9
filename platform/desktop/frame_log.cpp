/*
 * Appends frame timings to a tab-separated text file: Open starts it with the header, Write adds
 * rows whose values keep the header's column order, and the destructor closes it.
 */
#include "platform/desktop/frame_log.h"

#include <cerrno>
#include <cstring>

namespace bf {

FrameLog::~FrameLog() {
  if (file_) std::fclose(file_);
}

bool FrameLog::Open(const std::string& path, std::string& error) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = "cannot write the frame log " + path + ": " + std::strerror(errno);
    return false;
  }
  std::fputs(
      "frame\tseconds\ttotal_ms\tupdate_ms\tprepare_ms\tsubmit_ms\trasterise_ms\tswap_ms\tdrawn\t"
      "texts_rendered\tpictures_uploaded\n",
      file_);
  return true;
}

void FrameLog::Write(const Frame& f) {
  // Without a successful Open there is no file, and the frame is dropped silently.
  if (!file_) return;
  // The drawn flag becomes 1 or 0, so each column holds a number.
  std::fprintf(file_, "%lld\t%.3f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%d\t%lld\t%lld\n",
               static_cast<long long>(f.index), f.seconds, f.totalMs, f.updateMs, f.prepareMs,
               f.submitMs, f.rasteriseMs, f.swapMs, f.drawn ? 1 : 0,
               static_cast<long long>(f.textsRendered), static_cast<long long>(f.picturesUploaded));
}

}  // namespace bf
