/*
 * Checks the geometry of the built-in primitive meshes. Each shape in a table goes through two
 * parameterised tests, one for bounds, normals and texture coordinates, the other for winding at
 * the different segment counts. Plain tests cover the choice of segment count, the facing of the
 * flat shapes and the square used for a disc.
 */
#include "platform/gl/primitive_mesh.h"

#include <gtest/gtest.h>
#include <cmath>

#include <ostream>
#include <string>

namespace bf {
namespace {

struct Shape {
  Primitive primitive;
  const char* name;
  Vec3 extent;  // the size of its bounds
  bool closed;  // a solid whose normals all point away from its centre
};

void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.name;
}

class PrimitiveMeshTest : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveMeshTest, FillsItsPartOfTheUnitCubeWithOutwardUnitNormals) {
  const Shape& s = GetParam();
  Mesh mesh = BuildPrimitiveMesh(s.primitive);
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  Vec3 min(1e9f), max(-1e9f);
  for (const MeshVertex& v : mesh.vertices) {
    min = glm::min(min, v.position);
    max = glm::max(max, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f) << s.name;
    // The solids are centred on the origin, so a vertex's position doubles as the direction away
    // from the centre; the allowance is for rounding.
    if (s.closed) {
      EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f) << s.name;
    }
    EXPECT_GE(v.uv.x, 0);
    EXPECT_LE(v.uv.x, 1);
    EXPECT_GE(v.uv.y, 0);
    EXPECT_LE(v.uv.y, 1);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(max[axis] - min[axis], s.extent[axis], 1e-4f) << s.name << " axis " << axis;
    EXPECT_NEAR(max[axis] + min[axis], 0, 1e-4f) << s.name << " is centred";
  }
  for (uint16_t i : mesh.indices)
    ASSERT_LT(i, mesh.vertices.size());
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveMeshTest,
                         ::testing::Values(Shape{Primitive::Box, "box", {1, 1, 1}, true},
                                           Shape{Primitive::Sphere, "sphere", {1, 1, 1}, true},
                                           Shape{Primitive::Capsule, "capsule", {1, 1, 1}, true},
                                           Shape{Primitive::Cylinder, "cylinder", {1, 1, 1}, true},
                                           Shape{Primitive::Plane, "plane", {1, 0, 1}, false},
                                           Shape{Primitive::Quad, "quad", {1, 1, 0}, false}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                           return std::string(shape.param.name);
                         });

// Shares the suite's parameters, so it also runs for the plane and the quad, which return at once:
// they enclose no centre to judge the winding against.
TEST_P(PrimitiveMeshTest, EveryTriangleOfASolidIsWoundAlikeAtEveryFineness) {
  const Shape& s = GetParam();
  if (!s.closed) return;
  for (int segments : kRoundSegments) {
    Mesh mesh = BuildPrimitiveMesh(s.primitive, segments);
    int outward = 0, inward = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      Vec3 a = mesh.vertices[mesh.indices[i]].position;
      Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
      Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
      // The cross product follows the order of the corners, and the triangle's own centre stands
      // for outwards because the solid surrounds the origin. Swapping two corners flips the sign.
      float facing = glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f);
      // The triangles that close a pole have no area.
      if (facing > 1e-7f) ++outward;
      if (facing < -1e-7f) ++inward;
    }
    // The expected winding points the cross product inwards. The second check keeps a mesh made
    // only of triangles without area from passing.
    EXPECT_EQ(outward, 0) << s.name << " at " << segments << " segments";
    EXPECT_GT(inward, 0) << s.name;
  }
}

TEST(PrimitiveMeshFinenessTest, RoundShapesGetTheSegmentsTheirSizeOnScreenNeeds) {
  // A chord of n segments parts from its arc by r * (1 - cos(pi / n)) pixels, and the rows match
  // the coarsest count that stays within the leeway: at r = 5, 6 segments give 0.67 and 8 give
  // 0.38, so a leeway of 0.5 needs 8. At r = 500 even 32 give 2.4, yet 32 is still the answer.
  const struct {
    float radiusPixels, leeway;
    int segments;
  } cases[] = {{0.4f, 0.5f, 6},  {2, 0.5f, 6},   {5, 0.5f, 8},    {10, 0.5f, 12},
               {20, 0.5f, 16},   {40, 0.5f, 24}, {80, 0.5f, 32},  {500, 0.5f, 32},
               {0.1f, 0.25f, 6}, {5, 0.25f, 12}, {10, 0.25f, 16}, {40, 0.25f, 32}};
  for (const auto& c : cases)
    EXPECT_EQ(SegmentsFor(c.radiusPixels, c.leeway), c.segments)
        << c.radiusPixels << " px within " << c.leeway;
  // 8 segments around by 4 bands from pole to pole, with two triangles of 3 indices in each cell,
  // make 192.
  EXPECT_EQ(BuildPrimitiveMesh(Primitive::Sphere, 8).indices.size(), 8u * 4 * 6);
}

TEST(PrimitiveMeshFacingTest, PlaneFacesUpAndQuadFacesTheCamera) {
  for (const MeshVertex& v : BuildPrimitiveMesh(Primitive::Plane).vertices)
    EXPECT_EQ(v.normal, Vec3(0, 1, 0));
  for (const MeshVertex& v : BuildPrimitiveMesh(Primitive::Quad).vertices)
    EXPECT_EQ(v.normal, Vec3(0, 0, -1));
}

// A shadow's square holds the cylinder's top face: its corners at the face's height round its
// disc, facing up and wound as the cylinder's faces are, so that culling keeps it seen from
// above; its texture coordinates reach ±1 at the disc's edge.
TEST(PrimitiveMeshFacingTest, TheDiscSquareHoldsTheCylindersTopFace) {
  Mesh square = BuildDiscSquareMesh();
  ASSERT_EQ(square.indices.size(), 6u);
  for (const MeshVertex& v : square.vertices) {
    EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    EXPECT_EQ(v.position.y, 0.5f);
    EXPECT_EQ(std::abs(v.position.x), 0.5f);
    EXPECT_EQ(std::abs(v.position.z), 0.5f);
    // A corner at (0.5, 0.5) gets (1, 1), so a point on the disc's edge, 0.5 from the middle, has
    // coordinates of length 1.
    EXPECT_EQ(v.uv, Vec2(v.position.x, v.position.z) * 2.0f);
  }
  for (size_t i = 0; i < square.indices.size(); i += 3) {
    Vec3 a = square.vertices[square.indices[i]].position;
    Vec3 b = square.vertices[square.indices[i + 1]].position;
    Vec3 c = square.vertices[square.indices[i + 2]].position;
    // Negative although the normals point up: for a face above the centre this is the same inward
    // sign that the solids' winding test demands.
    EXPECT_LT(glm::cross(b - a, c - a).y, 0) << "wound as the cylinder's faces";
  }
}

}  // namespace
}  // namespace bf
