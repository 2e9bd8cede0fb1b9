#include "platform/tween/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bf {
namespace {

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (Ease ease : {Ease::Linear, Ease::OutBounce, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
                    Ease::OutBack}) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    // Out-of-range time fractions clamp rather than extrapolate.
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
  }
}

TEST(Easing, OutBounceFollowsTheFourArcs) {
  struct Sample {
    float t;
    float expected;
  };
  // One sample inside each arc, and the points where the first three arcs touch 1.
  for (Sample s :
       {Sample{0.2f, 0.3025f}, Sample{0.5f, 0.765625f}, Sample{0.8f, 0.94f},
        Sample{0.95f, 0.98453125f}, Sample{1.0f / 2.75f, 1.0f}, Sample{2.0f / 2.75f, 1.0f}}) {
    SCOPED_TRACE(s.t);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, s.t), s.expected, 1e-5f);
  }
}

TEST(Easing, OutBounceStaysWithinRangeAndRisesToEachBounce) {
  float previous = 0;
  float lowestAfterFirstArc = 1;
  for (int i = 1; i <= 1000; ++i) {
    float t = static_cast<float>(i) / 1000.0f;
    float v = Evaluate(Ease::OutBounce, t);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f + 1e-6f);
    if (t <= 1.0f / 2.75f) {
      EXPECT_GE(v, previous);  // the first drop only rises
    } else {
      lowestAfterFirstArc = std::fmin(lowestAfterFirstArc, v);
    }
    previous = v;
  }
  // The first bounce dips to 3/4, never lower.
  EXPECT_NEAR(lowestAfterFirstArc, 0.75f, 1e-3f);
}

TEST(Easing, ExtrasHaveTheirShape) {
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.75f), 0.875f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots before settling
}

}  // namespace
}  // namespace bf
