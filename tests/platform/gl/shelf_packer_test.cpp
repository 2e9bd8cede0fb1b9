#include "platform/gl/shelf_packer.h"

#include <gtest/gtest.h>

#include <vector>

namespace bf {
namespace {

struct Placed {
  int x, y, w, h;
  bool Overlaps(const Placed& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

TEST(ShelfPackerTest, PlacesMixedSizesInsideWithoutOverlapUntilFull) {
  ShelfPacker packer(100, 60);
  std::vector<Placed> placed;
  const int sizes[][2] = {{40, 20}, {50, 10}, {30, 20}, {20, 15}, {60, 25}, {45, 12}, {70, 30}};
  for (auto [w, h] : sizes) {
    auto spot = packer.Place(w, h);
    if (!spot) continue;
    Placed p{spot->x, spot->y, w, h};
    EXPECT_GE(p.x, 0);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.x + w, 100);
    EXPECT_LE(p.y + h, 60);
    for (const Placed& other : placed)
      EXPECT_FALSE(p.Overlaps(other));
    placed.push_back(p);
  }
  // The first row holds 40 + 50 wide; the next ones take the rest until the height runs out.
  EXPECT_GE(placed.size(), 5u);
  EXPECT_FALSE(packer.Place(70, 30));
}

TEST(ShelfPackerTest, SmallThingsReuseRowsAndResetStartsOver) {
  ShelfPacker packer(100, 40);
  ASSERT_TRUE(packer.Place(60, 30));
  // Too tall for what is left below the first row, but it fits on the row's free end.
  auto small = packer.Place(40, 20);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->x, 60);
  EXPECT_EQ(small->y, 0);
  EXPECT_FALSE(packer.Place(10, 20));
  EXPECT_FALSE(packer.Place(101, 1));
  EXPECT_FALSE(packer.Place(0, 5));

  packer.Reset(100, 40);
  auto again = packer.Place(100, 40);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->x, 0);
  EXPECT_EQ(again->y, 0);
}

}  // namespace
}  // namespace bf
