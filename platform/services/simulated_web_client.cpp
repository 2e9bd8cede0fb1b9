/*
 * Answers GETs from a pool of reusable requests, each completed by the scheduler according to the
 * connection at that moment, not at the time of asking.
 */
#include "platform/services/simulated_web_client.h"

#include "platform/services/service_scheduler.h"
#include "platform/services/simulated_network.h"

namespace bf {

namespace {
constexpr double kAnswerSeconds = 0.1;
}  // namespace

WebRequest SimulatedWebClient::Get(std::string_view /*address*/) {
  size_t slot = 0;
  // A slot is free only when its answer has come and nobody else still holds the request.
  while (slot < made_.size() && (made_[slot].answering || made_[slot].request.IsShared()))
    ++slot;
  if (slot == made_.size()) made_.emplace_back();
  Made& made = made_[slot];
  made.request.Reset();
  made.answering = true;
  // Captures the index, not a reference, because a later Get may grow the vector and move its
  // elements.
  scheduler_.After(kAnswerSeconds, [this, slot] {
    Made& answered = made_[slot];
    answered.answering = false;
    answered.request.Finish(network_.IsOnline() ? "" : "Cannot resolve destination host");
  });
  return made.request;
}

}  // namespace bf
