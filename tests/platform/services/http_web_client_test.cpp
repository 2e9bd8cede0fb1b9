/*
 * Tests of the web client that makes real HTTP requests, run against a small server on the
 * loopback address. The fixture's tests poll a request through Wait while frames run and then
 * compare its error text, which is empty on success. The last test uses the client without the
 * fixture, to see what closing it does to a request.
 */
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/services/http_web_client.h"
#include "tests/platform/services/services_fixture.h"
#include "tests/support/local_http_server.h"

namespace bf {
namespace {

using test::BindLoopback;
using test::LocalServer;

// A probe address makes the services use real HTTP; the tests then ask for addresses of their own.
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
    // At most 20000 passes of at least a millisecond each, so a stuck request is given up after
    // some 20 seconds.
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
  // An empty contains matches any text, for failures whose wording is left open.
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
  // Waited for in the opposite order to the calls: neither result may depend on the other.
  EXPECT_EQ(Wait(ok), "");
  EXPECT_EQ(Wait(missing), "HTTP status 404");
}

TEST(HttpWebClient, ARequestLeftRunningEndsWhenTheClientCloses) {
  LocalServer server;
  WebRequest request;
  {
    // The request outlives the client, whose destructor has to finish it.
    HttpWebClient client;
    request = client.Get(server.Url("/ok"));
  }
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.ErrorText(), "The web client was closed");
}

}  // namespace
}  // namespace bf
