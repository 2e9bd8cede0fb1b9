#pragma once

#include "platform/services/link_opener.h"

namespace bf {

class Engine;

// Opens http and https links in a new tab of the browser, cut off from the page (no opener, no
// referrer). Any other kind of link is refused with a log line. Opened links are traced as
// `url` {url}, as the simulated opener traces them.
class BrowserLinkOpener : public LinkOpener {
 public:
  explicit BrowserLinkOpener(Engine& engine) : engine_(engine) {}
  bool Open(std::string_view url) override;

 private:
  Engine& engine_;
};

}  // namespace bf
