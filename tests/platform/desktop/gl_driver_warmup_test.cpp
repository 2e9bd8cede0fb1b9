#include "platform/desktop/gl_driver_warmup.h"

#include <gtest/gtest.h>

#include <thread>

namespace bf {
namespace {

bool WarmOnAWorker() {
  bool warm = false;
  std::thread([&warm] {
    GlDriverWarmup warmup;
    warm = warmup.Warm();
  }).join();
  return warm;
}

// Each warm-up lets go of all it started: the next one, as a later window's would, starts the
// driver again and compiles.
TEST(GlDriverWarmupTest, StartsTheDriverAgainAfterTheLastLetGo) {
  if (!WarmOnAWorker()) GTEST_SKIP() << "this machine has no surfaceless EGL display";
  EXPECT_TRUE(WarmOnAWorker());
}

}  // namespace
}  // namespace bf
