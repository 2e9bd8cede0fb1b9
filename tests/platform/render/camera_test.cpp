#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace bf {
namespace {

class CameraTest : public test::EngineTest {};

// A screen point taken into the world at a depth comes back to the same screen point, and
// lies at that depth in front of the camera, however the camera is turned.
TEST_F(CameraTest, ScreenToWorldPointIsTheInverseOfWorldToScreenPointAtItsDepth) {
  struct Case {
    Vec3 position, euler;
  };
  for (Case c : {Case{{0, 25, -9}, {90, 0, 0}}, Case{{2, 3, -4}, {30, 40, 0}}}) {
    SceneObject& o = engine.CreateObject("Camera");
    o.GetTransform().SetPosition(c.position);
    o.GetTransform().SetEulerAngles(c.euler);
    Camera& camera = o.Add<Camera>();
    for (Vec2 screen : {Vec2{540, 960}, Vec2{0, 0}, Vec2{1000, 1800}}) {
      Vec3 world = camera.ScreenToWorldPoint(screen, 12);
      EXPECT_NEAR(glm::dot(world - c.position, o.GetTransform().Forward()), 12, 1e-3f);
      Vec2 back = *camera.WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, screen.x, 0.05f);
      EXPECT_NEAR(back.y, screen.y, 0.05f);
    }
  }
  // Looking straight down from 25 units, the screen's middle is the ground under the camera
  // and its top edge lies further along +z.
  Camera& down = *engine.FindObjectByName("Camera")->Get<Camera>();
  Vec3 middle = down.ScreenToWorldPoint({540, 960}, 25);
  EXPECT_NEAR(middle.y, 0, 1e-4f);
  EXPECT_NEAR(middle.z, -9, 1e-4f);
  EXPECT_GT(down.ScreenToWorldPoint({540, 0}, 25).z, -9);
}

}  // namespace
}  // namespace bf
