#include <gtest/gtest.h>

namespace bf {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// A float too large for the integer it becomes is undefined behaviour (an ad's 3e9 seconds
// once reached the overlay's countdown so); GCC's "undefined" does not check it, the asan
// build's flags must.
TEST(SanitizerTest, TheSanitizedBuildStopsAtAFloatTooLargeForItsInteger) {
  if (!kSanitized) GTEST_SKIP() << "only the sanitized build checks conversions";
  volatile float seconds = 3e9f;
  EXPECT_DEATH(
      {
        volatile int whole = static_cast<int>(seconds);
        (void)whole;
      },
      "outside the range of representable values");
}

}  // namespace
}  // namespace bf
