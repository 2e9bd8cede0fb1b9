#pragma once

#include <vector>

#include "platform/services/web_client.h"

namespace bf {

class ServiceScheduler;
class SimulatedNetwork;

// A GET that never leaves the machine: it answers 0.1 s after it is asked, successfully while
// the simulated network is online, otherwise with the error a failed name lookup gives.
class SimulatedWebClient : public WebClient {
 public:
  SimulatedWebClient(ServiceScheduler& scheduler, const SimulatedNetwork& network)
      : scheduler_(scheduler), network_(network) {
    // The few requests a game has out at once, made before it starts playing.
    made_.resize(kRoom);
  }

  WebRequest Get(std::string_view address) override;

 private:
  // A request the client made. Requests are made again once answered and let go of, so that a
  // game probing every few seconds allocates nothing for it.
  static constexpr size_t kRoom = 4;
  struct Made {
    WebRequest request;
    bool answering = false;
  };

  ServiceScheduler& scheduler_;
  const SimulatedNetwork& network_;
  std::vector<Made> made_;
};

}  // namespace bf
