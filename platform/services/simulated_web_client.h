#pragma once

#include "platform/services/web_client.h"

namespace bf {

class ServiceScheduler;
class SimulatedNetwork;

// A GET that never leaves the machine: it answers 0.1 s after it is asked, successfully while
// the simulated network is online, otherwise with the error a failed name lookup gives.
class SimulatedWebClient : public WebClient {
 public:
  SimulatedWebClient(ServiceScheduler& scheduler, const SimulatedNetwork& network)
      : scheduler_(scheduler), network_(network) {}

  WebRequest Get(std::string_view address) override;

 private:
  ServiceScheduler& scheduler_;
  const SimulatedNetwork& network_;
};

}  // namespace bf
