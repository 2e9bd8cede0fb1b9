/*
 * Owns the simulated services and drives them from Dispatch in unscaled time, with one scheduler
 * for the delayed answers. Web and Links pick the replacement, if there is one, at each call, so a
 * caller that keeps the reference from Links misses a later switch.
 */
#include "platform/services/simulated_services.h"

#include "platform/core/engine.h"
#include "platform/services/http_web_client.h"
#include "platform/services/system_link_opener.h"

namespace bf {

// The services keep references to scheduler_ and network_, which must therefore stay declared
// before them.
SimulatedServices::SimulatedServices(Engine& engine, const BuildSettings& settings)
    : engine_(engine),
      scheduler_(engine.GetClock()),
      ads_(engine, scheduler_, network_),
      analytics_(engine, scheduler_),
      social_(engine, scheduler_),
      review_(engine, scheduler_),
      notifications_(engine),
      haptics_(engine),
      simulatedWeb_(scheduler_, network_),
      simulatedLinks_(engine) {
  if (!settings.probeAddress.empty()) http_ = std::make_unique<HttpWebClient>();
}

// Defaulted here because the header only declares HttpWebClient, and unique_ptr needs the whole
// type to delete it.
SimulatedServices::~SimulatedServices() = default;

void SimulatedServices::Dispatch(double unscaledNow) {
  if (http_) http_->Poll();
  scheduler_.RunDue(unscaledNow);
  ads_.Update(unscaledNow);
}

WebClient& SimulatedServices::Web() {
  if (http_) return *http_;
  return simulatedWeb_;
}

LinkOpener& SimulatedServices::Links() {
  if (systemLinks_) return *systemLinks_;
  return simulatedLinks_;
}

void SimulatedServices::UseSystemLinkOpener() {
  systemLinks_ = std::make_unique<SystemLinkOpener>(engine_);
}

}  // namespace bf
