#include "platform/services/simulated_web_client.h"

#include "platform/services/service_scheduler.h"
#include "platform/services/simulated_network.h"

namespace bf {

namespace {
constexpr double kAnswerSeconds = 0.1;
}  // namespace

WebRequest SimulatedWebClient::Get(std::string_view /*address*/) {
  WebRequest request;
  scheduler_.After(kAnswerSeconds, [this, request]() mutable {
    request.Finish(network_.IsOnline() ? "" : "Cannot resolve destination host");
  });
  return request;
}

}  // namespace bf
