#pragma once

#include <cstdint>
#include <ostream>

#include "platform/core/trace.h"

namespace bf {

// Writes trace records as JSON Lines, each stamped with the time and number of the frame the
// driver is in.
class TraceWriter : public TraceSink {
 public:
  explicit TraceWriter(std::ostream& out) : out_(out) {}

  // The driver sets this before the frame's commands run, so what they record is stamped
  // with the frame they belong to.
  void SetNow(double unscaledTime, int64_t frame) {
    time_ = unscaledTime;
    frame_ = frame;
  }
  void Record(const TraceRecord& record) override;
  void Flush() { out_.flush(); }

 private:
  std::ostream& out_;
  double time_ = 0;
  int64_t frame_ = 0;
};

}  // namespace bf
