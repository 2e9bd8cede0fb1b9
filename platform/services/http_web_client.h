#pragma once

#include <memory>
#include <string>

#include "platform/services/web_client.h"

namespace bf {

// A real HTTP GET, for the internet probe when a probe address is configured. Requests run
// through a non-blocking transfer multiplexer that Poll moves on from the main thread, so no
// thread of ours ever waits on the network. A request gives up after 5 s; a refused
// connection, a failed name lookup, a timeout or an HTTP status of 400 or more all end it
// with an error text. The web library is loaded when the first client is made; without it every
// request ends with that error.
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
  // Null when the web library could not be loaded, for the reason in problem_.
  std::unique_ptr<Transfers> transfers_;
  std::string problem_;
};

}  // namespace bf
