#pragma once

// What the user pointer of a world's collision object points at, and the grip every collision
// object has.

#include "platform/core/scene_object.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/rigidbody.h"

namespace bf::physics_detail {

// Enough grip that a ball thrown along the floor slows down (with a round body's rolling
// resistance) and stops within a few seconds.
inline constexpr float kFriction = 0.6f;

enum ObjectKind { kColliderObject = 1, kBodyObject = 2 };

inline SceneObject& OwnerOf(const btCollisionObject& o) {
  if (o.getUserIndex() == kBodyObject)
    return static_cast<const BodySlot*>(o.getUserPointer())->body->Object();
  return static_cast<const ColliderSlot*>(o.getUserPointer())->collider->Object();
}

// The collider behind a contact or hit on `o`; `child` is the part of a compound shape.
inline ColliderSlot* SlotOf(const btCollisionObject& o, int child) {
  if (o.getUserIndex() == kColliderObject) return static_cast<ColliderSlot*>(o.getUserPointer());
  auto* body = static_cast<BodySlot*>(o.getUserPointer());
  if (body->solids.size() == 1) return body->solids[0];
  if (child >= 0 && static_cast<size_t>(child) < body->solids.size()) return body->solids[child];
  return nullptr;
}

}  // namespace bf::physics_detail
