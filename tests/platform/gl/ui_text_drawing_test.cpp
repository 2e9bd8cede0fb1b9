#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/gl/gl_texture_store.h"
#include "platform/gl/letterbox.h"
#include "platform/gl/text_cache.h"
#include "platform/gl/ui_renderer.h"
#include "platform/ui/label.h"
#include "scenes/ui_kit.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/offscreen_gl.h"

namespace bf {
namespace {

// The canvas at one pixel a unit.
constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kFontSize = 200;
constexpr uint8_t kGround = 128;

// Every text a solid block, a font size high and a font size wide a letter: its ink fills its
// whole box, so a rim reaches past the box and a text beside it in the atlas lies one clear
// texel beyond its own.
class BlockRasteriser : public TextRasteriser {
 public:
  int WidestLine(std::string_view text, int pixelSize, bool) override {
    return pixelSize * static_cast<int>(text.size());
  }
  bool Rasterise(std::string_view text, int pixelSize, bool bold, TextAlign,
                 TextCoverage& out) override {
    out.width = WidestLine(text, pixelSize, bold);
    out.height = pixelSize;
    out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 255);
    return true;
  }
};

class UiTextDrawingTest : public test::EngineTest {
 protected:
  void SetUp() override {
    if (!gl_.Ready()) GTEST_SKIP() << "no surfaceless GL display";
    text_.Open(rasteriser_);
    std::string error;
    ASSERT_TRUE(renderer_.Init(error)) << error;
  }

  // A label of two letters in the middle of the screen: its box is x 340-740, y 860-1060.
  Label& Middle(Color color) {
    SceneObject& canvas = kit::Canvas(engine, "Canvas", 0);
    return kit::Text(engine, canvas, "Label", "AA", {0, 0}, {1000, 300}, kFontSize, color);
  }

  // The frame drawn over a grey ground; (x, y) from the top left.
  void Draw() {
    Frames(1);
    Letterbox box = Letterbox::Fit(kWidth, kHeight);
    renderer_.Prepare(engine, box, textures_, text_);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(kGround / 255.0f, kGround / 255.0f, kGround / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::string error;
    ASSERT_TRUE(renderer_.Submit(box, text_.Atlas(), error)) << error;
    pixels_ = gl_.Pixels();
  }
  int Red(int x, int y) const {
    return pixels_[(static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4];
  }

  test::OffscreenGl gl_{kWidth, kHeight};
  BlockRasteriser rasteriser_;
  TextCache text_;
  GlTextureStore textures_{"", nullptr};
  UIRenderer renderer_;
  std::vector<uint8_t> pixels_;
};

TEST_F(UiTextDrawingTest, LightTextLiesOnItsDarkRimAndReadsNothingOfItsNeighbours) {
  Label& label = Middle(kit::kWhite);
  // Texts on each side of the label's in the atlas, never drawn.
  text_.Get("B", kFontSize, 0, label.bold, label.align);
  text_.Get("AA", kFontSize, 1000, label.bold, label.align);
  text_.Get("C", kFontSize, 0, label.bold, label.align);
  Draw();
  // The rim is 0.055 of the font size along each diagonal: it reaches 7.8 pixels along each
  // axis.
  int lighter = 0, changedFar = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      bool inside = x >= 340 && x < 740 && y >= 860 && y < 1060;
      bool near = x >= 330 && x < 750 && y >= 850 && y < 1070;
      if (!inside && Red(x, y) > kGround) ++lighter;
      if (!near && Red(x, y) != kGround) ++changedFar;
    }
  EXPECT_EQ(lighter, 0) << "the fill of another text in the atlas shows";
  EXPECT_EQ(changedFar, 0);
  EXPECT_EQ(Red(540, 960), 255);
  // Beside an edge two of the four diagonals reach the solid block: the ground shows through
  // (1 - 0.8)^2 of it. Off a corner only one does.
  EXPECT_NEAR(Red(338, 960), kGround * 0.04, 1.5);
  EXPECT_NEAR(Red(742, 960), kGround * 0.04, 1.5);
  EXPECT_NEAR(Red(540, 858), kGround * 0.04, 1.5);
  EXPECT_NEAR(Red(338, 858), kGround * 0.2, 1.5);
}

TEST_F(UiTextDrawingTest, TheRimFadesWithItsTextAndDarkTextHasNone) {
  struct Case {
    Color color;
    double besideEdge;  // the ground's share beside an edge
  } cases[] = {
      {{1, 1, 1, 0.5f}, 0.6 * 0.6},  // each diagonal 0.8 x 0.5 dark
      {{0.1f, 0.1f, 0.1f, 1}, 1.0},  // no rim at all
  };
  Label& label = Middle(kit::kWhite);
  for (const Case& c : cases) {
    label.color = c.color;
    Draw();
    EXPECT_NEAR(Red(338, 960), kGround * c.besideEdge, 1.5) << c.color.r;
    EXPECT_NEAR(Red(540, 858), kGround * c.besideEdge, 1.5) << c.color.r;
  }
}

// Only the ink of a text is drawn: a box one texel short would cut the glyphs' last row or
// column.
TEST(InkOfTest, BoundsEveryPixelThatIsNotClear) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> inked;  // (x, y)
    InkBox ink;
  } cases[] = {
      {"clear", {}, {0, 0, 0, 0}},
      {"one pixel", {{3, 2}}, {3, 2, 1, 1}},
      {"the corners", {{0, 0}, {5, 3}}, {0, 0, 6, 4}},
      {"apart", {{1, 3}, {4, 1}}, {1, 1, 4, 3}},
  };
  for (const Case& c : cases) {
    TextCoverage coverage{6, 4, std::vector<uint8_t>(24, 0)};
    for (auto [x, y] : c.inked)
      coverage.alpha[static_cast<size_t>(y * 6 + x)] = 1;
    InkBox ink = InkOf(coverage);
    EXPECT_EQ(std::tie(ink.x, ink.y, ink.width, ink.height),
              std::tie(c.ink.x, c.ink.y, c.ink.width, c.ink.height))
        << c.name;
  }
}

}  // namespace
}  // namespace bf
