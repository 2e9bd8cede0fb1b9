/*
 * Checks where a text lands in a rect and how far it is shrunk to fit the width. Positions are
 * measured from the rect's middle, with y growing downwards. A table of cases runs through one
 * test body, and a separate test covers the shrink factor.
 */
#include "platform/gl/text_fit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace bf {
namespace {

struct Placement {
  const char* name;
  Vec2 text;
  TextAlign align;
  Vec2 topLeft;
  Vec2 size;
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of the struct's
// raw bytes.
void PrintTo(const Placement& p, std::ostream* os) {
  *os << p.name;
}

class TextFitTest : public ::testing::TestWithParam<Placement> {};

TEST_P(TextFitTest, ShrinksToTheRectWidthAndAligns) {
  const Placement& p = GetParam();
  TextPlacement placed = PlaceText(p.text, {400, 100}, p.align);
  EXPECT_EQ(placed.topLeft, p.topLeft);
  EXPECT_EQ(placed.size, p.size);
}

// The rect spans -200 to 200 across, so a right-aligned text 200 wide starts at 200 - 200 = 0. One
// 800 wide is scaled by 400 / 800 = 0.5, which also halves its height to 25 and puts its top at
// -12.5.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextFitTest,
    ::testing::Values(
        // Fits: kept at its size, placed by its alignment, centred vertically.
        Placement{"FitsCentred", {200, 50}, TextAlign::Center, {-100, -25}, {200, 50}},
        Placement{"FitsLeft", {200, 50}, TextAlign::Left, {-200, -25}, {200, 50}},
        Placement{"FitsRight", {200, 50}, TextAlign::Right, {0, -25}, {200, 50}},
        // Taller than the rect: only the width decides.
        Placement{"TallerThanTheRect", {200, 150}, TextAlign::Center, {-100, -75}, {200, 150}},
        // Too wide: shrunk to the width, which leaves nothing to align.
        Placement{"TooWideCentred", {800, 50}, TextAlign::Center, {-200, -12.5f}, {400, 25}},
        Placement{"TooWideLeft", {800, 50}, TextAlign::Left, {-200, -12.5f}, {400, 25}},
        Placement{"TooWideRight", {800, 50}, TextAlign::Right, {-200, -12.5f}, {400, 25}}),
    [](const ::testing::TestParamInfo<Placement>& p) { return std::string(p.param.name); });

TEST(TextFitTest, ReportsTheShrinkAndNeverGrows) {
  EXPECT_FLOAT_EQ(PlaceText({800, 50}, {400, 100}, TextAlign::Center).shrink, 0.5f);
  EXPECT_FLOAT_EQ(PlaceText({10, 5}, {400, 100}, TextAlign::Center).shrink, 1.0f);
  EXPECT_EQ(PlaceText({10, 5}, {400, 100}, TextAlign::Center).size, Vec2(10, 5));
}

}  // namespace
}  // namespace bf
