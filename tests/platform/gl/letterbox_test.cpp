/*
 * Checks how a 1080 by 1920 canvas is fitted into windows of other shapes and how points are
 * carried between the two. A table of window sizes drives one test of the placement in whole
 * pixels. Plain tests then cover the mapping of points, inside the canvas and on the bars.
 */
#include "platform/gl/letterbox.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace bf {
namespace {

struct Fit {
  int windowWidth, windowHeight;
  int left, top, width, height, viewportBottom;
};

void PrintTo(const Fit& fit, std::ostream* os) {
  *os << fit.windowWidth << "x" << fit.windowHeight;
}

class LetterboxFitTest : public ::testing::TestWithParam<Fit> {};

TEST_P(LetterboxFitTest, CentresTheCanvasWithItsAspectKept) {
  const Fit& f = GetParam();
  Letterbox box = Letterbox::Fit(f.windowWidth, f.windowHeight);
  EXPECT_EQ(box.Left(), f.left);
  EXPECT_EQ(box.Top(), f.top);
  EXPECT_EQ(box.Width(), f.width);
  EXPECT_EQ(box.Height(), f.height);
  // Counted up from the window's lower edge, as glViewport does: in the 540 by 1200 window, 1200 -
  // 120 - 960 leaves 120.
  EXPECT_EQ(box.ViewportBottom(), f.viewportBottom);
}

// In the 100 by 100 window the scale is 100 / 1920, so the width of 56.25 becomes 56 and the 44
// left over give 22 on each side.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFitTest,
    ::testing::Values(Fit{540, 960, 0, 0, 540, 960, 0},       // the default window: no bars
                      Fit{1080, 1920, 0, 0, 1080, 1920, 0},   // one pixel per canvas unit
                      Fit{1000, 960, 230, 0, 540, 960, 0},    // too wide: bars left and right
                      Fit{540, 1200, 0, 120, 540, 960, 120},  // too tall: bars above and below
                      Fit{540, 1000, 0, 20, 540, 960, 20},    // odd leftovers split evenly
                      Fit{100, 100, 22, 0, 56, 100, 0},       // tiny and square
                      Fit{0, 0, 0, 0, 1, 1, 0}),              // a minimised window
    [](const ::testing::TestParamInfo<Fit>& fit) {
      return std::to_string(fit.param.windowWidth) + "x" + std::to_string(fit.param.windowHeight);
    });

TEST(LetterboxTest, MapsWindowPixelsToCanvasUnitsAndBack) {
  Letterbox box = Letterbox::Fit(1000, 960);
  EXPECT_EQ(box.ToCanvas({500, 480}), Vec2(540, 960));
  EXPECT_EQ(box.ToCanvas({230, 0}), Vec2(0, 0));
  EXPECT_EQ(box.ToCanvas({770, 960}), Vec2(1080, 1920));
  // These points all lie between x 230 and 770; one on a bar would not come back, as it is moved
  // to the canvas edge.
  for (Vec2 p : {Vec2(300, 100), Vec2(612.5f, 731), Vec2(769, 1)}) {
    Vec2 back = box.ToWindow(box.ToCanvas(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
  EXPECT_FLOAT_EQ(box.Scale(), 0.5f);
}

TEST(LetterboxTest, PressesOnTheBarsLandOnTheCanvasEdge) {
  Letterbox wide = Letterbox::Fit(1000, 960);
  // (10 - 230) / 0.5 is -440, which is held at 0.
  EXPECT_EQ(wide.ToCanvas({10, 480}), Vec2(0, 960));
  EXPECT_EQ(wide.ToCanvas({990, 480}), Vec2(1080, 960));
  Letterbox tall = Letterbox::Fit(540, 1200);
  EXPECT_EQ(tall.ToCanvas({270, 5}), Vec2(540, 0));
  EXPECT_EQ(tall.ToCanvas({270, 1195}), Vec2(540, 1920));
}

}  // namespace
}  // namespace bf
