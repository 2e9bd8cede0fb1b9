/*
 * Checks that LookAt turns an object's forward axis towards a world point while keeping it level,
 * also below a rotated parent, and that it leaves the rotation alone when there is no direction to
 * turn to.
 */
#include <string>

#include "tests/support/engine_fixture.h"

namespace bf {
namespace {

class LookAtTest : public test::EngineTest {};

void ExpectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(LookAtTest, TheForwardAxisPointsAtThePointWithoutRoll) {
  SceneObject& o = engine.CreateObject("o");
  o.GetTransform().SetPosition({1, 2, 3});
  // Seen from (1, 2, 3) the offsets are (0, 0, 5), (-5, 0, 0), (3, 0, -4), (0, 5, 1) and (2, -3,
  // 3): level ones, a steep climb and a descent, none of them straight up.
  const Vec3 points[] = {{1, 2, 8}, {-4, 2, 3}, {4, 2, -1}, {1, 7, 4}, {3, -1, 6}};
  for (const Vec3& p : points) {
    o.GetTransform().LookAt(p);
    std::string what =
        "towards " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
    ExpectNear(o.GetTransform().Forward(), glm::normalize(p - Vec3(1, 2, 3)), what);
    // A right axis without height is horizontal, which means no roll about the forward axis.
    EXPECT_NEAR(o.GetTransform().Right().y, 0, 1e-4f) << what << ": rolled";
  }
}

TEST_F(LookAtTest, UnderARotatedParentAndAtItsOwnPlace) {
  SceneObject& parent = engine.CreateObject("parent");
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  SceneObject& child = engine.CreateObject("child", &parent);
  child.GetTransform().LookAt({5, 0, 0});
  ExpectNear(child.GetTransform().Forward(), {1, 0, 0}, "world +x");
  ExpectNear(child.GetTransform().LocalEulerAngles(), {0, 0, 0}, "the parent already faces +x");

  child.GetTransform().SetLocalEulerAngles({0, 30, 0});
  // The offset to its own position has length zero and cannot be normalised.
  child.GetTransform().LookAt(child.GetTransform().Position());
  EXPECT_NEAR(child.GetTransform().LocalEulerAngles().y, 30, 1e-3f) << "left as it was";
}

}  // namespace
}  // namespace bf
