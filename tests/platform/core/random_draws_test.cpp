/*
 * Checks the project's own draw functions by running two engines from the same seed side by side,
 * one through those functions and one through the standard library's distributions. The engines
 * are not reseeded between draws, so each pair must also use up the same number of engine words:
 * one word too many would shift what follows. A second test holds the 64 by 64 bit multiplication
 * against the compiler's 128-bit integer.
 */
#include "platform/core/random_draws.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace bf {
namespace {

// The draws must replay the sequences that the desktop's standard library gives, so that seeds
// recorded before keep their runs; each case draws in step with the library's distribution.
TEST(RandomDrawsTest, EveryDrawFollowsTheDesktopLibrarySequence) {
  struct Range {
    int64_t low, high;
  };
  // From a single value, through spans that are a power of two (0 to 1) and that are not (0 to 6),
  // up to one of 2^40 + 4 values, which 32 bits cannot hold.
  const Range ranges[] = {{0, 0},
                          {0, 1},
                          {-5, 5},
                          {0, 6},
                          {3, 1000},
                          {-2147483647, 2147483647},
                          {0, (int64_t{1} << 40) + 3}};
  for (uint64_t seed : {1u, 7u, 12345u}) {
    std::mt19937_64 ours(seed), theirs(seed);
    for (const Range& r : ranges)
      for (int i = 0; i < 2000; ++i) {
        std::uniform_int_distribution<int64_t> d(r.low, r.high);
        ASSERT_EQ(UniformDraw<int64_t>(ours, r.low, r.high), d(theirs)) << r.low << ".." << r.high;
      }
    for (int i = 0; i < 2000; ++i) {
      ASSERT_EQ(UniformDraw<int>(ours, -3, 9), std::uniform_int_distribution<int>(-3, 9)(theirs));
      ASSERT_EQ(UniformDraw<size_t>(ours, 0, 11),
                std::uniform_int_distribution<size_t>(0, 11)(theirs));
      ASSERT_EQ(UniformRealDraw(ours, 0, 4), std::uniform_real_distribution<double>(0, 4)(theirs));
      ASSERT_EQ(ChanceDraw(ours, 0.3), std::bernoulli_distribution(0.3)(theirs));
      ASSERT_EQ(WeightedDraw(ours, {6, 1, 1}), std::discrete_distribution<int>({6, 1, 1})(theirs));
    }
    // A 31-bit engine takes two words for a double.
    std::minstd_rand oursSmall(static_cast<uint32_t>(seed)),
        theirsSmall(static_cast<uint32_t>(seed));
    for (int i = 0; i < 2000; ++i)
      ASSERT_EQ(UniformRealDraw(oursSmall, 0.25, 0.75),
                std::uniform_real_distribution<double>(0.25, 0.75)(theirsSmall));
  }
}

TEST(RandomDrawsTest, WideProductMatchesTheCompilersOwn) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 10000; ++i) {
    // Every third b is shifted down so that short factors occur too: i = 63 shifts by 63 and
    // leaves only 0 or 1.
    uint64_t a = random(), b = i % 3 ? random() : random() >> (i % 64);
    __extension__ using Wide = unsigned __int128;
    Wide expected = static_cast<Wide>(a) * b;
    WideProduct p = Multiply(a, b);
    ASSERT_EQ(p.high, static_cast<uint64_t>(expected >> 64));
    ASSERT_EQ(p.low, static_cast<uint64_t>(expected));
  }
}

}  // namespace
}  // namespace bf
