#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gl/gl_texture_store.h"
#include "platform/gl/scene_renderer.h"
#include "platform/render/body_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "scenes/figure.h"
#include "scenes/scene_parts.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/offscreen_gl.h"

namespace bf {
namespace {

constexpr int kWidth = 270, kHeight = 480;

// How many pixels of two pictures differ by more than `levels` in some channel.
int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int levels) {
  int count = 0;
  for (size_t i = 0; i < a.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(int{a[i + c]} - int{b[i + c]}) > levels) {
        ++count;
        break;
      }
  return count;
}

class RoundQuadDrawingTest : public test::EngineTest {
 protected:
  // Figures near and far, turned every way, in front of a wall they stand against; and plain
  // round shapes, squashed, turned and cutting into a box and into each other.
  void BuildScene() {
    camera_ = parts::MainCamera(engine, {0, 2.2f, -5}, {14, 0, 0}, Color{0.5f, 0.7f, 0.9f, 1})
                  .Get<Camera>();
    parts::Ground(engine, {0, -0.2f, 6}, {20, 0.4f, 20}, Color{0.8f, 0.7f, 0.5f, 1});
    const Vec3 places[] = {{0, 0, -2.6f}, {-1.2f, 0, 0}, {1.4f, 0, 1.5f}, {-0.4f, 0, 4}, {2, 0, 9}};
    for (int i = 0; i < 5; ++i) {
      parts::FigureOptions options;
      options.look = parts::ContestantLook(i + 1);
      SceneObject& figure = parts::Figure(engine, options);
      figure.GetTransform().SetLocalPosition(places[i]);
      figure.GetTransform().SetLocalEulerAngles({0, 70.0f * i - 140, 0});
    }
    SceneObject& box = engine.CreateObject("Box");
    box.GetTransform().SetLocalPosition({-1.6f, 0.6f, 2.5f});
    box.GetTransform().SetLocalScale({0.8f, 1.2f, 0.8f});
    box.Add<Renderer>(Primitive::Box, Color{0.9f, 0.3f, 0.4f, 1});
    struct {
      Primitive primitive;
      Vec3 position, scale, turn;
    } shapes[] = {
        {Primitive::Sphere, {-1.3f, 1.1f, 2.3f}, {0.9f, 0.5f, 0.7f}, {20, 30, 0}},
        {Primitive::Capsule, {0.9f, 1.4f, 3}, {0.3f, 1.6f, 0.3f}, {0, 0, 60}},
        {Primitive::Capsule, {0.9f, 1.4f, 3}, {0.4f, 1.4f, 0.25f}, {50, 0, -40}},
    };
    for (const auto& s : shapes) {
      SceneObject& shape = engine.CreateObject("Shape");
      shape.GetTransform().SetLocalPosition(s.position);
      shape.GetTransform().SetLocalScale(s.scale);
      shape.GetTransform().SetLocalEulerAngles(s.turn);
      shape.Add<Renderer>(s.primitive, Color{0.3f, 0.5f, 0.9f, 1});
    }
    Frames(20);
  }

  std::vector<uint8_t> Draw(bool quads) {
    renderer_.SetRoundQuads(quads);
    std::string error;
    std::vector<uint8_t> pixels = gl_.DrawScene(renderer_, engine, *camera_, textures_, error);
    EXPECT_EQ(error, "");
    return pixels;
  }

  test::OffscreenGl gl_{kWidth, kHeight};
  GlTextureStore textures_{"", nullptr};
  SceneRenderer renderer_;
  Camera* camera_ = nullptr;
};

TEST_F(RoundQuadDrawingTest, LooksAsTheMeshesDidButForThePixelsOfOutlines) {
  if (!gl_.Ready()) GTEST_SKIP() << "no surfaceless GL ES 3 context here";
  renderer_.Init();
  BuildScene();
  std::vector<uint8_t> meshes = Draw(false);
  std::vector<uint8_t> quads = Draw(true);
  int changed = Differing(meshes, quads, 0);
  int visibly = Differing(meshes, quads, 24);
  // The quads were drawn (the picture is not the same to the bit) ...
  EXPECT_GT(changed, 0);
  // ... and differ from the meshes where the true outline and a chord part a pixel, not where a
  // shape is cut, hidden, lit or placed otherwise.
  EXPECT_LT(visibly, kWidth * kHeight / 200) << changed << " pixels changed";
}

// A head and its hair (two spheres of about one size on one bone, the hair squashed, moved up
// and back, in a colour of its own) are drawn as one quad that finds both under each pixel:
// seen from the front, behind and above, each pixel shows the nearer's colour and light as the
// two meshes did, and the pair is one shape.
TEST_F(RoundQuadDrawingTest, AHeadAndItsHairInOneQuadLookAsTheirMeshesDid) {
  if (!gl_.Ready()) GTEST_SKIP() << "no surfaceless GL ES 3 context here";
  renderer_.Init();
  struct View {
    const char* name;
    Vec3 at, turn;
  } views[] = {{"front", {0, 1, -2.2f}, {0, 0, 0}},
               {"behind", {0, 1, 2.2f}, {0, 180, 0}},
               {"above", {0, 3, -1.2f}, {60, 0, 0}}};
  SceneObject& eye = parts::MainCamera(engine, {0, 0, 0}, {0, 0, 0}, Color{0.5f, 0.7f, 0.9f, 1});
  camera_ = eye.Get<Camera>();
  SceneObject& head = engine.CreateObject("Head");
  head.GetTransform().SetLocalPosition({0, 1, 0});
  auto& body = head.Add<BodyRenderer>();
  body.parts.push_back({Ref<SceneObject>(head),
                        Primitive::Sphere,
                        {0, 0, 0},
                        Vec3(0.34f),
                        kIdentityRotation,
                        Color{0.9f, 0.7f, 0.55f, 1},
                        -1});
  body.parts.push_back({Ref<SceneObject>(head),
                        Primitive::Sphere,
                        {0, 0.06f, -0.03f},
                        {0.36f, 0.24f, 0.34f},
                        kIdentityRotation,
                        Color{0.2f, 0.15f, 0.9f, 1},
                        -1});
  for (const View& view : views) {
    eye.GetTransform().SetLocalPosition(view.at);
    eye.GetTransform().SetLocalEulerAngles(view.turn);
    Frames(2);
    std::vector<uint8_t> meshes = Draw(false);
    std::vector<uint8_t> quads = Draw(true);
    EXPECT_EQ(renderer_.ShapeCount(), 1u) << view.name;
    // The head fills thousands of pixels here; where the two meet and on the outline, the
    // meshes' chords and the true shapes part by a pixel.
    EXPECT_GT(Differing(meshes, quads, 0), 0) << view.name;
    EXPECT_LT(Differing(meshes, quads, 24), kWidth * kHeight / 400) << view.name;
  }
}

}  // namespace
}  // namespace bf
