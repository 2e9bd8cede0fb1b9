/*
 * Checks how markers are laid along a candy's outline, on a bare engine with no scene or challenge
 * running. Each test has LayMarkers fill an empty form object, then reads the result back from the
 * form's children, whose order is the path order. The first compares them with the outline from
 * ShapePath and PathLength; the second looks at which markers carry a piece.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "minigames/candy_carving/candy_markers.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/engine_fixture.h"

namespace bf {
namespace {

class CandyMarkersTest : public test::EngineTest {};

// Every form's markers stand an even step apart along its outline, in path order.
TEST_F(CandyMarkersTest, MarkersStandEvenlyAlongEachShapeInPathOrder) {
  struct Case {
    CandyShape shape;
    const char* name;
    bool closed;
  };
  for (Case c :
       {Case{CandyShape::Circle, "circle", true}, Case{CandyShape::Triangle, "triangle", true},
        Case{CandyShape::Star, "star", true}, Case{CandyShape::Umbrella, "umbrella", false}}) {
    SCOPED_TRACE(c.name);
    std::vector<Vec2> path = ShapePath(c.shape, 0.18f);
    float length = PathLength(path);
    // A closed outline repeats its first point as its last, so its first and last markers share a
    // place; the umbrella's ends stay apart.
    EXPECT_EQ(glm::distance(path.front(), path.back()) < 1e-4f, c.closed);

    SceneObject& form = engine.CreateObject(c.name);
    size_t laid = LayMarkers(engine, form, {c.shape, 0.18f, 0.012f, {}});
    ASSERT_EQ(form.ChildCount(), laid);
    ASSERT_GT(laid, 30u);
    // Both ends of the path get a marker, so there is one step fewer than markers. The step may
    // differ from the requested 0.012 by up to 5%, which lets a whole number of steps fill the
    // length.
    float step = length / static_cast<float>(laid - 1);
    EXPECT_NEAR(step, 0.012f, 0.0006f);
    Vec3 first = form.Child(0)->GetTransform().LocalPosition();
    // The outline is flat: a path point's x and y become the marker's local x and z.
    EXPECT_NEAR(glm::distance(Vec2(first.x, first.z), path.front()), 0, 1e-5f);
    float travelled = 0;
    for (size_t i = 0; i < laid; ++i) {
      SceneObject& marker = *form.Child(i);
      EXPECT_EQ(marker.Name(), "Marker " + std::to_string(i));
      EXPECT_EQ(marker.ChildCount(), 0u) << "no pieces were asked for";
      if (i == 0) continue;
      // A chord is never longer than the path between its ends; it is shorter only across
      // a bend or a corner.
      float gap = glm::distance(form.Child(i - 1)->GetTransform().Position(),
                                marker.GetTransform().Position());
      EXPECT_LE(gap, step + 1e-5f) << i;
      travelled += gap;
    }
    EXPECT_GT(travelled, 0.95f * length);
  }
}

TEST_F(CandyMarkersTest, PiecesSitOnTheMarkersNearestTheirPlacesOnKinematicBodies) {
  SceneObject& form = engine.CreateObject("form");
  size_t laid = LayMarkers(engine, form, {CandyShape::Circle, 0.17f, 0.012f, {0.0f, 0.5f, 1.0f}});
  std::vector<size_t> carrying;
  for (size_t i = 0; i < laid; ++i)
    if (form.Child(i)->ChildCount() > 0) carrying.push_back(i);
  // The middle index is half the steps, rounded up when their number is odd: 91 markers give 90 /
  // 2 = 45, and 90 markers give 44 + 1 = 45.
  EXPECT_EQ(carrying, (std::vector<size_t>{0, (laid - 1) / 2 + (laid - 1) % 2, laid - 1}));
  for (size_t i : carrying) {
    SceneObject& piece = *form.Child(i)->Child(0);
    ASSERT_NE(piece.Get<Rigidbody>(), nullptr);
    EXPECT_TRUE(piece.Get<Rigidbody>()->isKinematic);
    EXPECT_NEAR(piece.GetTransform().Position().y, 0.004f, 1e-5f) << "resting on the candy";
  }
}

}  // namespace
}  // namespace bf
