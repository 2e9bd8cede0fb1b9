#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/services/link_opener.h"

namespace bf {

class Engine;

// Hands http and https links to the desktop's opener (`xdg-open`), started directly without a
// shell so that nothing in a link is ever interpreted. Any other kind of link is refused with
// a log line. Opened links are traced as `url` {url}.
class SystemLinkOpener : public LinkOpener {
 public:
  explicit SystemLinkOpener(Engine& engine, std::string program = "xdg-open")
      : engine_(engine), program_(std::move(program)) {}
  ~SystemLinkOpener() override;
  SystemLinkOpener(const SystemLinkOpener&) = delete;
  SystemLinkOpener& operator=(const SystemLinkOpener&) = delete;

  bool Open(std::string_view url) override;

 private:
  // Collects the openers that have finished, so none lingers as a zombie.
  void ReapFinished();

  Engine& engine_;
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace bf
