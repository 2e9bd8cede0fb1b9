#include "platform/gl/fill_geometry.h"

#include <gtest/gtest.h>

namespace bf {
namespace {

constexpr Vec2 kHalf{100, 50};
constexpr float kFull = 4 * kHalf.x * kHalf.y;

TEST(FillGeometryTest, AnUnfilledImageIsItsWholeRect) {
  Image image;
  image.fillAmount = 0.3f;  // ignored unless filled
  FillShape shape = ShapeOf(image, kHalf);
  EXPECT_FLOAT_EQ(shape.Area(), kFull);
  EXPECT_TRUE(shape.Covers({-99, -49}));
  EXPECT_TRUE(shape.Covers({99, 49}));
}

TEST(FillGeometryTest, HorizontalFillsGrowFromTheLeftAndVerticalOnesFromTheBottom) {
  FillShape horizontal = FillOf(FillMethod::Horizontal, 0.25f, kHalf);
  EXPECT_FLOAT_EQ(horizontal.Area(), kFull * 0.25f);
  EXPECT_TRUE(horizontal.Covers({-90, 0}));
  EXPECT_FALSE(horizontal.Covers({-40, 0}));

  FillShape vertical = FillOf(FillMethod::Vertical, 0.25f, kHalf);
  EXPECT_FLOAT_EQ(vertical.Area(), kFull * 0.25f);
  EXPECT_TRUE(vertical.Covers({0, 40}));  // y grows downwards: 40 is near the bottom
  EXPECT_FALSE(vertical.Covers({0, 0}));
}

TEST(FillGeometryTest, EmptyAndOverfullAmountsAreClamped) {
  for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
    EXPECT_EQ(FillOf(method, 0, kHalf).TriangleCount(), 0);
    EXPECT_EQ(FillOf(method, -1, kHalf).TriangleCount(), 0);
    EXPECT_FALSE(FillOf(method, 0, kHalf).Covers({0, 0}));
    EXPECT_FLOAT_EQ(FillOf(method, 1, kHalf).Area(), kFull);
    EXPECT_FLOAT_EQ(FillOf(method, 7, kHalf).Area(), kFull);
  }
}

// On a square, the swept area is exactly proportional at every eighth of a turn.
TEST(FillGeometryTest, RadialFillsSweepClockwiseFromTheTop) {
  const Vec2 square{100, 100};
  for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f})
    EXPECT_NEAR(FillOf(FillMethod::Radial360, amount, square).Area(), 40000 * amount, 1.0f)
        << amount;

  FillShape quarter = FillOf(FillMethod::Radial360, 0.25f, square);
  EXPECT_TRUE(quarter.Covers({50, -50}));    // top right
  EXPECT_FALSE(quarter.Covers({50, 50}));    // bottom right
  EXPECT_FALSE(quarter.Covers({-50, -50}));  // top left

  FillShape sliver = FillOf(FillMethod::Radial360, 0.1f, square);
  EXPECT_TRUE(sliver.Covers({20, -90}));  // just right of twelve o'clock
  EXPECT_FALSE(sliver.Covers({-20, -90}));

  FillShape most = FillOf(FillMethod::Radial360, 0.9f, kHalf);
  EXPECT_TRUE(most.Covers({-90, 40}));   // bottom left, well past half a turn
  EXPECT_FALSE(most.Covers({-5, -45}));  // the last tenth, left of twelve o'clock
}

}  // namespace
}  // namespace bf
