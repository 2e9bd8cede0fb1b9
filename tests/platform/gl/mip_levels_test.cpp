#include "platform/gl/mip_levels.h"

#include <gtest/gtest.h>

#include <vector>

namespace bf {
namespace {

Picture Gray(int width, int height, std::vector<uint8_t> values) {
  Picture p(width, height);
  for (size_t i = 0; i < values.size(); ++i)
    for (size_t c = 0; c < 4; ++c)
      p.Pixels()[i * 4 + c] = values[i];
  return p;
}

std::vector<uint8_t> Reds(const Picture& p) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < p.Pixels().size(); i += 4)
    out.push_back(p.Pixels()[i]);
  return out;
}

TEST(MipLevelsTest, EachPixelOfTheHalfIsTheRoundedMeanOfItsTwoByTwo) {
  struct Case {
    int width, height;
    std::vector<uint8_t> values;
    int halfWidth, halfHeight;
    std::vector<uint8_t> half;
  };
  const Case cases[] = {
      {4, 2, {0, 10, 100, 200, 20, 30, 101, 255}, 2, 1, {15, 164}},
      // An odd last column has no partner and is left out, as GL's sizes leave it.
      {3, 2, {4, 8, 250, 12, 16, 250}, 1, 1, {10}},
      // A side of one pixel stays one pixel; the other still halves.
      {1, 4, {0, 2, 9, 9}, 1, 2, {1, 9}},
      {1, 1, {77}, 1, 1, {77}},
  };
  for (const Case& c : cases) {
    Picture half = HalfSize(Gray(c.width, c.height, c.values));
    EXPECT_EQ(half.Width(), c.halfWidth);
    EXPECT_EQ(half.Height(), c.halfHeight);
    EXPECT_EQ(Reds(half), c.half) << c.width << "x" << c.height;
  }
}

TEST(MipLevelsTest, PremultipliedScalesColourByAlphaAndKeepsAlpha) {
  Picture p(2, 1);
  p.Pixels() = {255, 128, 0, 128, 200, 200, 200, 0};
  EXPECT_EQ(Premultiplied(p).Pixels(), (std::vector<uint8_t>{128, 64, 0, 128, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace bf
