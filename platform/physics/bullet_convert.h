/*
 * Translates vectors, quaternions and poses between the game's types and Bullet's, and reads the
 * world poses that the physics code compares to detect moves. The casts narrow btScalar, which is
 * double in double-precision builds of Bullet.
 */
#pragma once

// Conversions between the game's math and Bullet's, and the poses the world keeps.

#include "platform/core/scene_object.h"
#include "platform/physics/bullet_world.h"

namespace bf::physics_detail {

inline btVector3 ToBt(const Vec3& v) {
  return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
// Quat's constructor takes w first, while btQuaternion takes it last.
inline Quat FromBt(const btQuaternion& q) {
  return Quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
              static_cast<float>(q.z()));
}
inline btTransform ToBt(const Pose& p) {
  return btTransform(ToBt(p.rotation), ToBt(p.position));
}

inline Pose ObjectPose(const Transform& t) {
  return {t.Position(), t.Rotation()};
}

// The position is the collider's centre in the world, not its object's origin.
inline Pose ColliderPose(const Collider& c) {
  const Transform& t = c.GetTransform();
  Vec3 position = c.center == Vec3(0) ? t.Position() : t.TransformPoint(c.center);
  return {position, t.Rotation()};
}

}  // namespace bf::physics_detail
