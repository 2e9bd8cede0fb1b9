/*
 * Turns a collider's description and its object's scale into a Bullet shape, and tests whether the
 * scaled shape is too small to count. Both functions take the scale's absolute value, so a
 * mirrored object gets the same shape as an unmirrored one. The scale is built into the shape, so
 * a new scale needs a new shape.
 */
#include "platform/physics/bullet_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"

namespace bf::physics_detail {

namespace {

constexpr float kMaxMargin = 0.04f;

float MaxOf(const Vec3& v) {
  return std::max(v.x, std::max(v.y, v.z));
}

}  // namespace

// The scaled extents of a shape: a sphere takes the largest scale, a capsule's radius the
// largest across its axis.
bool IsDegenerate(const ShapeDesc& s, const Vec3& scale) {
  Vec3 k = glm::abs(scale);
  switch (s.kind) {
    case ShapeDesc::Kind::Box: {
      Vec3 e = glm::abs(s.size) * k;
      return std::min(e.x, std::min(e.y, e.z)) < kTinyExtent;
    }
    case ShapeDesc::Kind::Sphere:
      return s.radius * MaxOf(k) < kTinyExtent;
    case ShapeDesc::Kind::Capsule:
      return s.radius * MaxOf(k) < kTinyExtent;
  }
  return true;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& s, const Vec3& scale) {
  Vec3 k = glm::abs(scale);
  switch (s.kind) {
    case ShapeDesc::Kind::Box: {
      Vec3 half = glm::abs(s.size) * k * 0.5f;
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // A thin box gets a smaller margin that stays inside its half extents: a smallest half
      // extent of 0.02 gives 0.01, one of 1 the full 0.04.
      box->setMargin(std::min(kMaxMargin, 0.5f * std::min(half.x, std::min(half.y, half.z))));
      return box;
    }
    case ShapeDesc::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::fabs(s.radius) * MaxOf(k));
    case ShapeDesc::Kind::Capsule: {
      // Clamped because it indexes the scale vector below.
      int axis = std::clamp(s.direction, 0, 2);
      float across = std::max(k[(axis + 1) % 3], k[(axis + 2) % 3]);
      float r = std::fabs(s.radius) * across;
      // Bullet wants the length between the cap centres: height 2 and radius 0.5 at scale 1 leave
      // 1. A height shorter than both caps gives 0, a sphere.
      float cylinder = std::max(0.0f, std::fabs(s.height) * k[axis] - 2 * r);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
  }
  return nullptr;
}

}  // namespace bf::physics_detail
