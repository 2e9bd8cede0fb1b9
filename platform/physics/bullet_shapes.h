#pragma once

// A collider's shape in Bullet's terms, at its object's scale.

#include <memory>

#include "platform/physics/bullet_world.h"

namespace bf::physics_detail {

// Below this a scaled extent counts as nothing: the collider leaves the world.
inline constexpr float kTinyExtent = 1e-5f;

bool IsDegenerate(const ShapeDesc& s, const Vec3& scale);
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& s, const Vec3& scale);

}  // namespace bf::physics_detail
