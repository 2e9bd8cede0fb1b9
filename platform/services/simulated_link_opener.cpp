/*
 * Traces each link and reports it as opened, whatever its address.
 */
#include "platform/services/simulated_link_opener.h"

#include "platform/core/engine.h"

namespace bf {

bool SimulatedLinkOpener::Open(std::string_view url) {
  engine_.Trace(TraceRecord("url").Add("url", url));
  return true;
}

}  // namespace bf
