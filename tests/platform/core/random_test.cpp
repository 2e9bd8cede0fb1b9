/*
 * Pins down the bounds and the repeatability of the seeded random source, and how queued values
 * take precedence over it.
 */
#include <gtest/gtest.h>

#include "platform/core/random.h"

namespace bf {
namespace {

TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundRealDrawsIncludeBoth) {
  Random random(3);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int n = random.Range(1, 4);
    ASSERT_GE(n, 1);
    ASSERT_LT(n, 4);
    sawLow |= n == 1;
    sawHigh |= n == 3;
    float f = random.Range(-2.0f, 2.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
    Vec3 p = random.InsideUnitSphere();
    ASSERT_LE(glm::dot(p, p), 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(random.Range(5, 5), 5) << "an empty range yields its lower bound";
}

TEST(RandomTest, TheSameSeedDrawsTheSameAndScriptedDrawsComeFirst) {
  Random a(9), b(9);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  a.QueueInt(7);
  a.QueueFloat(0.25f);
  // 7 lies outside 0 to 3, so a queued value is not fitted to the range asked for.
  EXPECT_EQ(a.Range(0, 3), 7) << "a scripted draw answers as given";
  EXPECT_EQ(a.Value(), 0.25f);
  // Only a has answered scripted draws since the twenty shared ones; a match here means they took
  // nothing from its seeded sequence.
  EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "then the seeded source goes on";
}

}  // namespace
}  // namespace bf
