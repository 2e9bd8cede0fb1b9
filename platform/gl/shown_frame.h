#pragma once

#include <cstddef>
#include <tuple>

namespace bf {

// A copy of what the frame on screen was drawn from, so that a frame prepared from exactly the
// same can be left undrawn: a software renderer spends most of a frame filling pixels, and most
// screens stand still. The copies keep their room from frame to frame, so marking a steady
// frame allocates nothing.
template <class... Parts>
class ShownFrame {
 public:
  // Whether these are what the frame on screen was drawn from.
  bool Same(const Parts&... now) const { return valid_ && shown_ == std::tie(now...); }
  void Mark(const Parts&... now) {
    shown_ = std::tie(now...);
    valid_ = true;
  }
  // What is on screen may have been lost: nothing matches it until the next Mark.
  void Invalidate() { valid_ = false; }
  // The copy of one part, to reserve its room ahead.
  template <size_t I>
  auto& Part() {
    return std::get<I>(shown_);
  }

 private:
  std::tuple<Parts...> shown_;
  bool valid_ = false;
};

}  // namespace bf
