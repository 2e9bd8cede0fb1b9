#include "platform/ui/world_anchor.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "tests/support/engine_fixture.h"

namespace bf {
namespace {

// A camera at the origin looking along +z, and a label kept over a target straight ahead.
class WorldAnchorTest : public test::EngineTest {
 protected:
  WorldAnchorTest() {
    engine.CreateObject("Camera").Add<Camera>();
    target = &engine.CreateObject("Target");
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.Add<Canvas>();
    canvas.Add<UIRect>(Vec2(1080, 1920));
    SceneObject& o = engine.CreateObject("Label", &canvas);
    o.Add<UIRect>(Vec2(200, 100));
    label = &o.Add<Label>();
    anchor = &o.Add<WorldAnchor>();
    anchor->target = Ref<SceneObject>(*target);
    anchor->maxDistance = 20;
  }

  void At(float z) {
    target->GetTransform().SetPosition({0, 0, z});
    Frames(1);
  }

  SceneObject* target = nullptr;
  Label* label = nullptr;
  WorldAnchor* anchor = nullptr;
};

// Beyond its distance the label is not drawn; nearer it is drawn again, and it follows the
// point all the while.
TEST_F(WorldAnchorTest, ALabelFurtherThanItsDistanceIsNotDrawnAndComesBackNearer) {
  for (auto [z, drawn] : {std::pair{10.0f, true}, {30.0f, false}, {19.0f, true}, {21.0f, false}}) {
    At(z);
    EXPECT_EQ(label->enabled, drawn) << "target at " << z;
    Vec2 centre = engine.UI().RectOf(label->Object()).center;
    EXPECT_NEAR(centre.x, 540, 0.5f);
    EXPECT_NEAR(centre.y, 960, 0.5f);
  }
}

// The anchor writes the graphic only when the distance crosses its limit, so a label hidden
// by other code stays hidden while it is near.
TEST_F(WorldAnchorTest, ALabelHiddenByOtherCodeStaysHiddenWhileNear) {
  At(10);
  label->enabled = false;
  At(12);
  EXPECT_FALSE(label->enabled);
  anchor->maxDistance = 0;
  label->enabled = true;
  At(500);
  EXPECT_TRUE(label->enabled);
}

}  // namespace
}  // namespace bf
