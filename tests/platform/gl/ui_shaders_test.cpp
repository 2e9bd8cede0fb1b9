#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gl/frame_renderer.h"
#include "platform/gl/gl_texture_store.h"
#include "platform/gl/letterbox.h"
#include "platform/gl/text_cache.h"
#include "platform/gl/ui_renderer.h"
#include "platform/ui/image.h"
#include "scenes/ui_kit.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/offscreen_gl.h"

namespace bf {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// Letters striped across in four shades, so that a text's fill, its rim and its edges all
// take in-between values.
class StripedRasteriser : public TextRasteriser {
 public:
  int WidestLine(std::string_view text, int pixelSize, bool) override {
    return pixelSize * static_cast<int>(text.size()) / 2;
  }
  bool Rasterise(std::string_view text, int pixelSize, bool bold, TextAlign,
                 TextCoverage& out) override {
    out.width = WidestLine(text, pixelSize, bold);
    out.height = pixelSize;
    out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        out.alpha[static_cast<size_t>(y * out.width + x)] =
            static_cast<uint8_t>((x / 3 + y / 5) % 4 * 85);
    return true;
  }
};

class UiShadersTest : public test::EngineTest {
 protected:
  void SetUp() override {
    if (!gl_.Ready()) GTEST_SKIP() << "no surfaceless GL display";
    text_.Open(rasteriser_);
    std::string error;
    ASSERT_TRUE(renderer_.Init(error)) << error;
  }

  std::vector<uint8_t> Draw() {
    Frames(1);
    Letterbox box = Letterbox::Fit(kWidth, kHeight);
    renderer_.Prepare(engine, box, textures_, text_);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::string error;
    EXPECT_TRUE(renderer_.Submit(box, text_.Atlas(), error)) << error;
    return gl_.Pixels();
  }

  test::OffscreenGl gl_{kWidth, kHeight};
  StripedRasteriser rasteriser_;
  TextCache text_;
  GlTextureStore textures_{"", nullptr};
  UIRenderer renderer_;
};

// The first frame draws everything with one shared shader; the shaders that do one thing each
// take over from the next frame. The switch must never show.
TEST_F(UiShadersTest, TheSharedShaderDrawsWhatEachKindsOwnDraws) {
  SceneObject& canvas = kit::Canvas(engine, "Canvas", 0);
  kit::Panel(engine, canvas, "Plain", {-270, 700}, {440, 260}, {0.2f, 0.6f, 0.3f, 0.9f});
  kit::Panel(engine, canvas, "Rounded", {270, 700}, {440, 260}, {0.8f, 0.3f, 0.2f, 1})
      .cornerRadius = 90;
  kit::Panel(engine, canvas, "Picture", {-270, 250}, {380, 380}, kit::kWhite, true,
             engine.Textures().Get("hat_beanie"));
  kit::Panel(engine, canvas, "RoundedPicture", {270, 250}, {380, 380}, {1, 1, 1, 0.8f}, true,
             engine.Textures().Get("hat_cowboy"))
      .cornerRadius = 120;
  kit::Text(engine, canvas, "Light", "ABCD", {0, -300}, {1000, 300}, 150, kit::kWhite);
  kit::Text(engine, canvas, "Dark", "ABCD", {0, -650}, {1000, 300}, 150, {0.1f, 0.1f, 0.2f, 1});

  std::vector<uint8_t> first = Draw();
  ASSERT_GT(renderer_.SharedDraws(), 0);
  std::vector<uint8_t> last = Draw();
  EXPECT_EQ(renderer_.SharedDraws(), 0);

  ASSERT_EQ(first.size(), last.size());
  int differing = 0, largest = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    int d = std::abs(first[i] - last[i]);
    differing += d > 0 ? 1 : 0;
    largest = std::max(largest, d);
  }
  EXPECT_EQ(differing, 0) << "largest difference " << largest;
}

// What the first frame left to the shared shader is built once it is shown, so that the second
// frame, drawn as any other, has nothing left to build.
TEST_F(UiShadersTest, TheFirstFramesWarmUpLeavesTheSecondFrameNothingToBuild) {
  SceneObject& canvas = kit::Canvas(engine, "Canvas", 0);
  auto& rounded =
      kit::Panel(engine, canvas, "Rounded", {0, 500}, {440, 260}, {0.8f, 0.3f, 0.2f, 1});
  rounded.cornerRadius = 90;
  kit::Panel(engine, canvas, "Picture", {0, 0}, {380, 380}, kit::kWhite, true,
             engine.Textures().Get("hat_beanie"));
  Label& count = kit::Text(engine, canvas, "Count", "1", {0, -500}, {1000, 300}, 150, kit::kWhite);

  // The variants built after the first frame, after the warm-up and after the second frame,
  // and the second frame's picture.
  struct Drawn {
    int first, warmed, second;
    std::vector<uint8_t> picture;
  };
  auto draw = [&](bool warm) {
    std::string error;
    FrameRenderer frames;
    EXPECT_TRUE(frames.Init(rasteriser_, "", nullptr, error)) << error;
    Drawn d;
    count.text = "1";
    Frames(1);
    EXPECT_TRUE(frames.DrawToShow(engine, kWidth, kHeight));
    d.first = frames.UiVariantsBuilt();
    if (warm) frames.WarmAfterFirstShown(kWidth, kHeight);
    d.warmed = frames.UiVariantsBuilt();
    count.text = "2";
    Frames(1);
    EXPECT_TRUE(frames.DrawToShow(engine, kWidth, kHeight));
    d.second = frames.UiVariantsBuilt();
    d.picture = gl_.Pixels();
    return d;
  };
  Drawn cold = draw(false), warmed = draw(true);
  EXPECT_GT(cold.second, cold.warmed) << "without the warm-up the second frame builds its own";
  EXPECT_GT(warmed.warmed, warmed.first) << "the warm-up built nothing";
  EXPECT_EQ(warmed.second, warmed.warmed) << "the second frame built a variant after the warm-up";
  EXPECT_EQ(warmed.picture, cold.picture) << "the warm-up showed in the next frame";
}

}  // namespace
}  // namespace bf
