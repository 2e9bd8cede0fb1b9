#pragma once

#include <memory>

#include "platform/services/web_client.h"

namespace bf {

// A real HTTP GET, for the internet probe when a probe address is configured. Requests run
// through a non-blocking transfer multiplexer that Poll moves on from the main thread, so no
// thread of ours ever waits on the network. A request gives up after 5 s; a refused
// connection, a failed name lookup, a timeout or an HTTP status of 400 or more all end it
// with an error text.
class HttpWebClient : public WebClient {
 public:
  HttpWebClient();
  ~HttpWebClient() override;
  HttpWebClient(const HttpWebClient&) = delete;
  HttpWebClient& operator=(const HttpWebClient&) = delete;

  WebRequest Get(std::string_view address) override;
  // Moves the transfers on and finishes those that have ended; never blocks.
  void Poll();

 private:
  struct Transfers;
  std::unique_ptr<Transfers> transfers_;
};

}  // namespace bf
