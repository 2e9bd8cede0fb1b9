/*
 * Passes a link to window.open once its prefix has matched, case included, and then traces it.
 */
#include "platform/web/browser_link_opener.h"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/core/engine.h"

// clang-format off
EM_JS(void, bf_open_tab, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});
// clang-format on

namespace bf {

bool BrowserLinkOpener::Open(std::string_view url) {
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    engine_.Log("Refused to open a link that is not http or https: " + std::string(url));
    return false;
  }
  // A string_view need not end in a null character, which UTF8ToString relies on, hence the copy.
  std::string link(url);
  bf_open_tab(link.c_str());
  engine_.Trace(TraceRecord("url").Add("url", url));
  return true;
}

}  // namespace bf
