#include "platform/gl/ui_transform.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/support/engine_fixture.h"

namespace bf {
namespace {

class UITransformTest : public test::EngineTest {
 protected:
  SceneObject& Element(const char* name, SceneObject& parent, Vec2 position, Vec3 scale = {1, 1, 1},
                       float zDegrees = 0) {
    SceneObject& o = engine.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(Vec3(position, 0));
    o.GetTransform().SetLocalScale(scale);
    o.GetTransform().SetLocalEulerAngles({0, 0, zDegrees});
    o.Add<UIRect>(Vec2(40, 20));
    return o;
  }

  SceneObject& canvas = [this]() -> SceneObject& {
    SceneObject& c = engine.CreateObject("Canvas");
    c.Add<Canvas>();
    // The canvas's own transform is not part of the chain.
    c.GetTransform().SetLocalPosition({123, 456, 0});
    return c;
  }();
};

TEST_F(UITransformTest, WithoutRotationItAgreesWithTheHitTestRects) {
  SceneObject& group = Element("group", canvas, {100, -200}, {2, 0.5f, 1});
  SceneObject& leaf = Element("leaf", group, {30, 40}, {1.5f, 1, 1});
  UIAffine m = UITransformOf(leaf);
  ScreenRect rect = engine.UI().RectOf(leaf);
  EXPECT_EQ(m.Apply({0, 0}), rect.center);
  // The rect's corners: half its size, through every scale on the way down.
  Vec2 corner = m.Apply(Vec2(20, 10));
  EXPECT_NEAR(corner.x, rect.Max().x, 1e-3f);
  EXPECT_NEAR(corner.y, rect.Max().y, 1e-3f);
}

TEST_F(UITransformTest, APositiveAngleTurnsAnticlockwiseOnTheScreen) {
  SceneObject& pivot = Element("pivot", canvas, {0, 0}, {1, 1, 1}, 90);
  SceneObject& tip = Element("tip", pivot, {0, -100});  // above the pivot
  Vec2 p = UITransformOf(tip).Apply({0, 0});
  EXPECT_NEAR(p.x, 540 - 100, 1e-3f);  // turned to the left
  EXPECT_NEAR(p.y, 960, 1e-3f);

  pivot.GetTransform().SetLocalEulerAngles({0, 0, -40});
  p = UITransformOf(tip).Apply({0, 0});
  EXPECT_GT(p.x, 540);  // a clockwise tilt leans right
  EXPECT_LT(p.y, 960);
  EXPECT_NEAR(glm::length(p - Vec2(540, 960)), 100, 1e-3f);
}

TEST_F(UITransformTest, ScalesApplyInTheTurnedFrame) {
  SceneObject& pivot = Element("pivot", canvas, {10, 20}, {2, 2, 1}, 90);
  SceneObject& bar = Element("bar", pivot, {0, 0}, {3, 1, 1});
  // The bar is three times wider than tall before the turn, so after it it stands upright.
  UIAffine m = UITransformOf(bar);
  Vec2 right = m.Apply({1, 0}) - m.Apply({0, 0});
  EXPECT_NEAR(right.x, 0, 1e-4f);
  EXPECT_NEAR(right.y, -6, 1e-4f);
  EXPECT_EQ(m.Apply({0, 0}), Vec2(550, 980));
}

}  // namespace
}  // namespace bf
