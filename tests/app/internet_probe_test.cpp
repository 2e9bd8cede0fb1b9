#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/local_http_server.h"

namespace bf {
namespace {

namespace fs = std::filesystem;

// The real binary probing a real address; the server is the test's own, on 127.0.0.1.
class InternetProbeTest : public ::testing::Test {
 protected:
  InternetProbeTest() {
    dir_ = fs::temp_directory_path() /
           ("bf-probe-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  ~InternetProbeTest() override { fs::remove_all(dir_); }

  // Runs 4 s of the game against the address and returns the trace.
  std::string RunAgainst(const std::string& url) {
    std::string trace = (dir_ / "trace.jsonl").string();
    std::string command = std::string(BF_BINARY) + " --headless --until 4 --data-dir " +
                          (dir_ / "data").string() + " --probe-url " + url + " --trace " + trace;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(trace);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
};

bool Has(const std::string& trace, const std::string& piece) {
  return trace.find(piece) != std::string::npos;
}

TEST_F(InternetProbeTest, AnAnsweringServerMeansOnlineAndTheAdsStart) {
  test::LocalServer server;
  ASSERT_TRUE(server.Running());
  std::string trace = RunAgainst(server.Url("/ok"));
  EXPECT_TRUE(Has(trace, "Has internet connection now"));
  EXPECT_FALSE(Has(trace, "Show ~no internet connection~"));
  EXPECT_TRUE(Has(trace, R"("ev":"ad","format":"interstitial","event":"load")"));
}

TEST_F(InternetProbeTest, AnErrorStatusOrARefusedConnectionMeansOffline) {
  test::LocalServer server;
  uint16_t closedPort = 0;
  // Bound but never listened on, and held for the whole test: connections are refused, and no
  // other test can take the port in between.
  int unused = test::BindLoopback(closedPort);
  ASSERT_GE(unused, 0);
  for (const std::string& url :
       {server.Url("/missing"), "http://127.0.0.1:" + std::to_string(closedPort) + "/"}) {
    std::string trace = RunAgainst(url);
    EXPECT_TRUE(Has(trace, "Show ~no internet connection~")) << url;
    EXPECT_TRUE(Has(trace, R"("name":"NoConnectionUI","shown":true)")) << url;
    EXPECT_FALSE(Has(trace, R"("ev":"ad")")) << url << ": no ads offline";
  }
  close(unused);
}

}  // namespace
}  // namespace bf
