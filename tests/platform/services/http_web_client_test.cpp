#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/services/http_web_client.h"
#include "tests/platform/services/services_fixture.h"

namespace bf {
namespace {

// A socket bound to a free port on the loopback address.
int BindLoopback(uint16_t& port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

// The smallest HTTP server the probe needs, on 127.0.0.1: "/ok" answers 200, "/missing" 404,
// "/close" hangs up without a word.
class LocalServer {
 public:
  LocalServer() {
    fd_ = BindLoopback(port_);
    if (fd_ >= 0 && listen(fd_, 8) == 0) thread_ = std::thread([this] { Serve(); });
  }
  ~LocalServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_);
  }
  bool Running() const { return thread_.joinable(); }
  std::string Url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      std::string reply;
      if (request.starts_with("GET /ok "))
        reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      else if (request.starts_with("GET /missing "))
        reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      if (!reply.empty()) send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(client);
    }
  }

  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

BuildSettings WithProbe() {
  BuildSettings settings;
  settings.probeAddress = "http://127.0.0.1/";
  return settings;
}

class RealGet : public test::ServicesTest {
 protected:
  RealGet() : ServicesTest(WithProbe()) { Frames(1); }

  // Runs frames until the request is done. The network runs on the wall clock, so the frames
  // are spaced out a little; the bound only keeps a broken client from hanging the test.
  std::string Wait(const WebRequest& request) {
    for (int i = 0; i < 20000 && !request.IsDone(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request.IsDone() ? request.ErrorText() : "still running";
  }

  LocalServer server;
};

TEST_F(RealGet, AProbeAddressMakesTheRequestsReal) {
  ASSERT_TRUE(server.Running());
  ASSERT_TRUE(services.UsesHttp());
  EXPECT_EQ(Wait(services.Web().Get(server.Url("/ok"))), "");
}

TEST_F(RealGet, EveryKindOfFailureIsAnErrorText) {
  ASSERT_TRUE(server.Running());
  uint16_t closedPort = 0;
  int unused = BindLoopback(closedPort);
  ASSERT_GE(unused, 0);
  close(unused);  // bound once and never listened on: connections are refused

  struct Case {
    std::string url;
    const char* contains;
  };
  const Case cases[] = {
      {server.Url("/missing"), "HTTP status 404"},
      {server.Url("/close"), ""},
      {"http://127.0.0.1:" + std::to_string(closedPort) + "/", ""},
      {"ftp://127.0.0.1/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string error = Wait(services.Web().Get(c.url));
    EXPECT_NE(error, "");
    EXPECT_NE(error, "still running");
    EXPECT_NE(error.find(c.contains), std::string::npos) << error;
  }
}

TEST_F(RealGet, SeveralRequestsRunSideBySide) {
  ASSERT_TRUE(server.Running());
  WebRequest missing = services.Web().Get(server.Url("/missing"));
  WebRequest ok = services.Web().Get(server.Url("/ok"));
  EXPECT_EQ(Wait(ok), "");
  EXPECT_EQ(Wait(missing), "HTTP status 404");
}

TEST(HttpWebClient, ARequestLeftRunningEndsWhenTheClientCloses) {
  LocalServer server;
  WebRequest request;
  {
    HttpWebClient client;
    request = client.Get(server.Url("/ok"));
  }
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.ErrorText(), "The web client was closed");
}

}  // namespace
}  // namespace bf
