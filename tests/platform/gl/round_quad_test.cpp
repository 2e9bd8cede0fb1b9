#include "platform/gl/round_quad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace bf {
namespace {

constexpr float kPi = 3.14159265f;

// Points over the whole surface of a unit round primitive, densely enough that their outline
// on screen is the true one to a ten-thousandth of its size.
std::vector<Vec3> Surface(Primitive primitive) {
  std::vector<Vec3> points;
  const int around = 720, up = 360;
  for (int i = 0; i <= up; ++i) {
    float v = static_cast<float>(i) / up;  // 0 at the bottom, 1 at the top
    for (int j = 0; j < around; ++j) {
      float a = 2 * kPi * static_cast<float>(j) / around;
      Vec3 radial(std::cos(a), 0, std::sin(a));
      if (primitive == Primitive::Sphere) {
        float e = kPi * (v - 0.5f);
        points.push_back(0.5f * (radial * std::cos(e) + Vec3(0, std::sin(e), 0)));
      } else if (primitive == Primitive::Capsule) {
        // Each half: a dome a quarter high over a straight side a quarter high.
        float e = kPi * (v - 0.5f);
        float y = 0.25f * std::sin(e) + (v < 0.5f ? -0.25f : 0.25f);
        points.push_back(radial * 0.5f * std::cos(e) + Vec3(0, y, 0));
        points.push_back(radial * 0.5f + Vec3(0, v * 0.5f - 0.25f, 0));
      } else {
        points.push_back(radial * 0.5f + Vec3(0, v - 0.5f, 0));
        points.push_back(radial * 0.5f * v + Vec3(0, 0.5f, 0));
        points.push_back(radial * 0.5f * v + Vec3(0, -0.5f, 0));
      }
    }
  }
  return points;
}

struct Case {
  const char* name;
  Primitive primitive;
  Vec3 position, scale, turn;  // the turn in degrees about x, y, z
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// As the game's camera: left-handed, looking along +z from behind and above.
Mat4 ViewProjection() {
  Mat4 projection = glm::perspectiveLH(glm::radians(60.0f), 1080.0f / 1920.0f, 0.1f, 500.0f);
  return projection * glm::lookAtLH(Vec3(0, 6, -10), Vec3(0, 1, 4), Vec3(0, 1, 0));
}

Mat4 Placement(const Case& c) {
  Mat4 m = glm::translate(Mat4(1.0f), c.position);
  m = glm::rotate(m, glm::radians(c.turn.y), Vec3(0, 1, 0));
  m = glm::rotate(m, glm::radians(c.turn.x), Vec3(1, 0, 0));
  m = glm::rotate(m, glm::radians(c.turn.z), Vec3(0, 0, 1));
  return glm::scale(m, c.scale);
}

// The viewport the game draws in.
const Vec2 kViewport(540, 960);

class RoundQuadTest : public ::testing::TestWithParam<Case> {};

// In pixels from the viewport's middle.
Vec2 Pixels(Vec2 ndc) {
  return ndc * 0.5f * kViewport;
}

TEST_P(RoundQuadTest, IsTheSmallestRectangleAlongItsAxisThatHoldsTheOutline) {
  const Case& c = GetParam();
  Mat4 toClip = ViewProjection() * Placement(c);
  RoundQuad quad;
  ASSERT_TRUE(RoundQuadOnScreen(c.primitive, toClip, kViewport, quad));
  Vec2 middle = Pixels(quad.middle), along = Pixels(quad.along), across = Pixels(quad.across);
  ASSERT_GT(glm::length(along), 0);
  ASSERT_GT(glm::length(across), 0);
  Vec2 e = glm::normalize(along), f = glm::normalize(across);
  EXPECT_NEAR(glm::dot(e, f), 0, 1e-5f) << "at right angles in pixels";
  // A sphere's quad lies along the rows; the others' along the primitive's axis on screen.
  Vec2 axis(1, 0);
  if (c.primitive != Primitive::Sphere) {
    Vec4 a = toClip * Vec4(0, -0.5f, 0, 1), b = toClip * Vec4(0, 0.5f, 0, 1);
    axis = glm::normalize(Pixels(Vec2(b) / b.w - Vec2(a) / a.w));
  }
  EXPECT_NEAR(std::abs(glm::dot(e, axis)), 1, 1e-5f);
  // The outline's reach along and across, in the quad's own terms (1 at its sides).
  Vec2 lo(1e9f), hi(-1e9f);
  for (const Vec3& p : Surface(c.primitive)) {
    Vec4 clip = toClip * Vec4(p, 1);
    ASSERT_GT(clip.w, 0);
    Vec2 from = Pixels(Vec2(clip) / clip.w) - middle;
    Vec2 at(glm::dot(from, e) / glm::length(along), glm::dot(from, f) / glm::length(across));
    lo = glm::min(lo, at);
    hi = glm::max(hi, at);
  }
  // Within a ten-thousandth of its size of the sampled outline on every side; the samples lie
  // on the surface, so the quad may only be the larger by that.
  float size = std::max(glm::length(along), glm::length(across));
  Vec2 slack = 1e-4f * size / Vec2(glm::length(along), glm::length(across)) + 1e-5f;
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(lo[k], -1, slack[k]) << k;
    EXPECT_NEAR(hi[k], 1, slack[k]) << k;
    EXPECT_GE(lo[k], -1 - 1e-5f) << k;
    EXPECT_LE(hi[k], 1 + 1e-5f) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RoundQuadTest,
    ::testing::Values(
        Case{"head_ahead", Primitive::Sphere, {0, 1.7f, 4}, Vec3(0.3f), {}},
        // Off to the side and near the edge of the view, where perspective stretches it.
        Case{"squashed_turned_sphere_aside",
             Primitive::Sphere,
             {4, 0.5f, 1},
             {0.8f, 0.3f, 1.4f},
             {30, 50, 10}},
        Case{"mirrored_sphere", Primitive::Sphere, {-1, 2, 6}, {-0.5f, 0.5f, 0.5f}, {0, 20, 0}},
        Case{"upright_limb", Primitive::Capsule, {1, 1, 3}, {0.2f, 0.8f, 0.2f}, {}},
        // An arm swung forward and out in a run: its quad is a slanted strip.
        Case{
            "swung_arm", Primitive::Capsule, {-0.8f, 1.2f, 2}, {0.13f, 0.66f, 0.13f}, {40, 20, 25}},
        Case{"limb_pointing_at_the_eye",
             Primitive::Capsule,
             {0, 2, 0},
             {0.2f, 1.2f, 0.3f},
             {-60, 0, 0}},
        Case{"lying_capsule", Primitive::Capsule, {-2, 0.2f, 8}, {0.5f, 2, 0.5f}, {0, 40, 90}},
        Case{"post", Primitive::Cylinder, {2, 1, 5}, {0.4f, 2, 0.4f}, {}},
        Case{"cylinder_end_on", Primitive::Cylinder, {0, 1, 2}, {0.6f, 0.3f, 0.6f}, {-59, 0, 0}},
        Case{"flat_disc", Primitive::Cylinder, {-3, 0, 6}, {1.5f, 0.01f, 1.5f}, {0, 0, 0}},
        Case{"rolled_log", Primitive::Cylinder, {1, 0.3f, 9}, {0.3f, 3, 0.7f}, {20, 30, 80}}),
    [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

// With an ellipsoid nested in the sphere's own space (hair on a head, poking out above and
// behind), the quad reaches the outline of both and no further.
TEST(RoundQuadOnScreenTest, HoldsANestedEllipsoidToo) {
  Case head{"head", Primitive::Sphere, {0.5f, 1.7f, 3}, Vec3(0.34f), {10, 30, 0}};
  Mat4 toClip = ViewProjection() * Placement(head);
  const Ellipsoid hair{{0, 0.18f, -0.09f}, {0.53f, 0.35f, 0.5f}};
  RoundQuad alone, both;
  ASSERT_TRUE(RoundQuadOnScreen(Primitive::Sphere, toClip, kViewport, alone));
  ASSERT_TRUE(RoundQuadOnScreen(Primitive::Sphere, toClip, kViewport, both, &hair));
  Vec2 lo(1e9f), hi(-1e9f);
  Mat4 hairToClip =
      toClip * glm::translate(Mat4(1.0f), hair.middle) * glm::scale(Mat4(1.0f), 2.0f * hair.radii);
  for (const Mat4& m : {toClip, hairToClip})
    for (const Vec3& p : Surface(Primitive::Sphere)) {
      Vec4 clip = m * Vec4(p, 1);
      lo = glm::min(lo, Vec2(clip) / clip.w);
      hi = glm::max(hi, Vec2(clip) / clip.w);
    }
  // A sphere's quad lies along the rows: its sides are the outline's least and most x and y.
  float slack = 1e-4f * std::max(hi.x - lo.x, hi.y - lo.y) + 1e-6f;
  Vec2 low = both.middle - glm::abs(both.along) - glm::abs(both.across);
  Vec2 high = both.middle + glm::abs(both.along) + glm::abs(both.across);
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(low[k], lo[k], slack) << k;
    EXPECT_NEAR(high[k], hi[k], slack) << k;
  }
  EXPECT_GT(high.y - low.y, 2 * (glm::abs(alone.across).y + glm::abs(alone.along).y) + slack)
      << "the hair reaches above the head";
}

TEST(RoundQuadOnScreenTest, RefusesAShapeNotWhollyInFrontOfTheEye) {
  auto at = [](Vec3 position, Vec3 scale, float tilt = 0) {
    return glm::scale(
        glm::rotate(glm::translate(Mat4(1.0f), position), glm::radians(tilt), Vec3(1, 0, 0)),
        scale);
  };
  // The eye is at (0, 6, -10).
  struct {
    const char* name;
    Primitive primitive;
    Mat4 placement;
  } cases[] = {
      {"around the eye", Primitive::Sphere, at({0, 6, -10}, Vec3(1))},
      {"through the eye's plane", Primitive::Capsule, at({0, 6, -9.8f}, Vec3(1))},
      {"behind", Primitive::Cylinder, at({0, 6, -14}, Vec3(1))},
      {"one end behind", Primitive::Cylinder, at({0, 5.5f, -9}, {0.2f, 6, 0.2f}, 60)},
      {"a box is not round", Primitive::Box, at({0, 1, 4}, Vec3(1))},
  };
  for (const auto& c : cases) {
    RoundQuad quad;
    EXPECT_FALSE(RoundQuadOnScreen(c.primitive, ViewProjection() * c.placement, kViewport, quad))
        << c.name;
  }
}

}  // namespace
}  // namespace bf
