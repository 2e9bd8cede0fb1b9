#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/gl_texture_store.h"
#include "platform/gl/scene_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "scenes/scene_parts.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/offscreen_gl.h"

namespace bf {
namespace {

constexpr int kWidth = 90, kHeight = 160;

using SceneDrawingTest = test::EngineTest;

// The pixel at (x, y) from the bottom left, as RGB.
std::vector<int> At(const std::vector<uint8_t>& pixels, int x, int y) {
  size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

// A figure's shadow is a see-through disc lying on the ground: seen from above, it darkens the
// lit ground under it evenly, as its two faces did, to (1 − a)² of the ground's colour, and
// leaves the ground round it as it was, as round as the disc is.
TEST_F(SceneDrawingTest, AShadowDarkensTheGroundUnderItEvenlyAsItsTwoFacesDid) {
  test::OffscreenGl gl(kWidth, kHeight);
  if (!gl.Ready()) GTEST_SKIP() << "no surfaceless GL ES 3 context here";
  Camera* camera =
      parts::MainCamera(engine, {0, 6, 0}, {90, 0, 0}, Color{0.5f, 0.7f, 0.9f, 1}).Get<Camera>();
  parts::Ground(engine, {0, -0.2f, 0}, {20, 0.4f, 20}, Color{0.8f, 0.7f, 0.5f, 1});
  SceneObject& shadow = engine.CreateObject("Shadow");
  shadow.GetTransform().SetLocalPosition({0, 0.01f, 0});
  shadow.GetTransform().SetLocalScale({2, 0.01f, 2});
  constexpr float kAlpha = 0.28f;
  shadow.Add<Renderer>(Primitive::Cylinder, Color{0, 0, 0, kAlpha}).material.shader = "shadow";

  SceneRenderer renderer;
  renderer.Init();
  GlTextureStore textures("", nullptr);
  Frames(2);
  std::string error;
  std::vector<uint8_t> pixels = gl.DrawScene(renderer, engine, *camera, textures, error);
  EXPECT_EQ(error, "");
  std::vector<int> ground = At(pixels, 2, 2);
  const float kept = (1 - kAlpha) * (1 - kAlpha);
  for (auto [x, y] : {std::pair{kWidth / 2, kHeight / 2},
                      {kWidth / 2 - 12, kHeight / 2 + 9},
                      {kWidth / 2 + 10, kHeight / 2 - 11}}) {
    std::vector<int> under = At(pixels, x, y);
    for (size_t c = 0; c < 3; ++c)
      EXPECT_NEAR(under[c], ground[c] * kept, 1.5) << "channel " << c << " at " << x << ", " << y;
  }
  // Round it, the ground as it was: far off, and just past the disc's edge where the square
  // that holds it still reaches (the disc is about 23 pixels across from its middle).
  EXPECT_EQ(At(pixels, kWidth - 3, kHeight - 3), ground);
  EXPECT_EQ(At(pixels, kWidth / 2 + 19, kHeight / 2 + 19), ground);
  EXPECT_EQ(At(pixels, kWidth / 2 - 20, kHeight / 2 - 19), ground);
}

}  // namespace
}  // namespace bf
