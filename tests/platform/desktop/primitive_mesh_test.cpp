/*
 * Holds the primitive meshes to one set of rules, run once for each listed shape: whole triangles,
 * unit normals, texture coordinates from 0 to 1, and bounds of the expected size around the
 * origin. The outward check applies only to closed shapes, so a separate test fixes which way the
 * two flat ones face.
 */
#include "platform/desktop/primitive_mesh.h"

#include <gtest/gtest.h>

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
  // Both start far outside the expected bounds, so the first vertex replaces them.
  Vec3 min(1e9f), max(-1e9f);
  for (const MeshVertex& v : mesh.vertices) {
    min = glm::min(min, v.position);
    max = glm::max(max, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f) << s.name;
    if (s.closed) {
      // The solids are centred on the origin, so an outward normal has no part pointing back at
      // it. The tolerance allows for rounding where normal and position are at right angles.
      EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f) << s.name;
    }
    EXPECT_GE(v.uv.x, 0);
    EXPECT_LE(v.uv.x, 1);
    EXPECT_GE(v.uv.y, 0);
    EXPECT_LE(v.uv.y, 1);
  }
  for (int axis = 0; axis < 3; ++axis) {
    // The box should run from -0.5 to 0.5, a size of 1 and a sum of 0. The plane's extent of 0 in
    // y puts its vertices at one height.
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
                           // GoogleTest makes this part of the test's name, so it must be unique
                           // and free of spaces and punctuation.
                           return std::string(shape.param.name);
                         });

TEST(PrimitiveMeshFacingTest, PlaneFacesUpAndQuadFacesTheCamera) {
  for (const MeshVertex& v : BuildPrimitiveMesh(Primitive::Plane).vertices)
    EXPECT_EQ(v.normal, Vec3(0, 1, 0));
  for (const MeshVertex& v : BuildPrimitiveMesh(Primitive::Quad).vertices)
    EXPECT_EQ(v.normal, Vec3(0, 0, -1));
}

}  // namespace
}  // namespace bf
