#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bf {

// The diagnostic log: plain lines without levels. Sinks decide where they go (stderr, the
// trace, a test's list).
class Logger {
 public:
  using Sink = std::function<void(std::string_view)>;
  void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }
  void Line(std::string_view text) const {
    for (auto& sink : sinks_)
      sink(text);
  }

 private:
  std::vector<Sink> sinks_;
};

}  // namespace bf
