#include "platform/desktop/font_rasteriser.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace bf {
namespace {

class FontRasteriserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  // fontconfig keeps what the font lookup loaded until it is told to let go.
  static void TearDownTestSuite() {
    TTF_Quit();
    FcFini();
  }

  void SetUp() override {
    std::string error;
    std::optional<FontFiles> files = FindFonts(error);
    ASSERT_TRUE(files) << error;
    ASSERT_TRUE(fonts_.Open(*files, error)) << error;
  }

  TextCoverage Draw(const char* text, TextAlign align = TextAlign::Center) {
    TextCoverage coverage;
    EXPECT_TRUE(fonts_.Rasterise(text, 40, false, align, coverage)) << text;
    EXPECT_EQ(coverage.alpha.size(), static_cast<size_t>(coverage.width * coverage.height));
    return coverage;
  }

  // The leftmost and rightmost inked columns of the rows from `top` to `bottom`.
  static std::pair<int, int> InkColumns(const TextCoverage& c, int top, int bottom) {
    int left = c.width, right = -1;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < c.width; ++x)
        if (c.alpha[static_cast<size_t>(y * c.width + x)] > 128) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    return {left, right};
  }

  FontRasteriser fonts_;
};

TEST_F(FontRasteriserTest, DrawsALineAsWideAsItMeasures) {
  TextCoverage line = Draw("Get x3");
  EXPECT_EQ(line.width, fonts_.WidestLine("Get x3", 40, false));
  EXPECT_GT(InkColumns(line, 0, line.height).second, 0) << "no solid pixel";
  EXPECT_GT(fonts_.WidestLine("Get x3", 80, false), line.width) << "a larger size is wider";
}

// The faces are kept open at the sizes drawn lately, and the oldest is resized once there are
// more sizes than that: a text must come out the same whichever way its size was reached.
TEST_F(FontRasteriserTest, ATextIsTheSameAfterManyOtherSizes) {
  auto draw = [this](int size, bool bold) {
    TextCoverage coverage;
    EXPECT_TRUE(fonts_.Rasterise("Coins 1234", size, bold, TextAlign::Center, coverage));
    return coverage;
  };
  TextCoverage regular = draw(40, false), bold = draw(40, true);
  for (int size = 10; size < 70; size += 3) {
    EXPECT_EQ(draw(size, size % 2 == 0).width, fonts_.WidestLine("Coins 1234", size, size % 2 == 0))
        << size;
  }
  TextCoverage again = draw(40, false), boldAgain = draw(40, true);
  EXPECT_EQ(again.width, regular.width);
  EXPECT_EQ(again.height, regular.height);
  EXPECT_EQ(again.alpha, regular.alpha);
  EXPECT_EQ(boldAgain.alpha, bold.alpha);
  EXPECT_NE(bold.alpha, regular.alpha) << "the bold face is its own";
}

TEST_F(FontRasteriserTest, BreaksLinesAtNewlinesAndAlignsThem) {
  TextCoverage one = Draw("MMMM");
  TextCoverage two = Draw("MMMM\nM", TextAlign::Left);
  EXPECT_EQ(fonts_.WidestLine("MMMM\nM", 40, false), fonts_.WidestLine("MMMM", 40, false));
  EXPECT_GT(two.height, one.height + one.height / 2);
  // The short second line sits at the side it is aligned to.
  TextCoverage right = Draw("MMMM\nM", TextAlign::Right);
  EXPECT_LT(InkColumns(two, two.height * 3 / 4, two.height).second, two.width / 2);
  EXPECT_GT(InkColumns(right, right.height * 3 / 4, right.height).first, right.width / 2);
}

}  // namespace
}  // namespace bf
