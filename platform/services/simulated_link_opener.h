#pragma once

#include "platform/services/link_opener.h"

namespace bf {

class Engine;

// Opens nothing: each link is written to the trace as `url` {url}. For headless runs.
class SimulatedLinkOpener : public LinkOpener {
 public:
  explicit SimulatedLinkOpener(Engine& engine) : engine_(engine) {}
  bool Open(std::string_view url) override;

 private:
  Engine& engine_;
};

}  // namespace bf
