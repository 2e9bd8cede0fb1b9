#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace bf::test {

// A socket bound to a free port on the loopback address (-1 on failure).
int BindLoopback(uint16_t& port);

// The smallest HTTP server the internet probe needs, on 127.0.0.1: "/ok" answers 200,
// "/missing" 404, "/close" hangs up without a word.
class LocalServer {
 public:
  LocalServer();
  ~LocalServer();
  bool Running() const { return thread_.joinable(); }
  std::string Url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Serve();

  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace bf::test
