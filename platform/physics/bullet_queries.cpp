// What the game asks of the world between steps: the nearest solid on a ray, and a capsule's
// move that slides along what is in its way.

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_objects.h"
#include "platform/physics/bullet_shapes.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/character_mover.h"

namespace bf {

using physics_detail::ColliderSlot;
using physics_detail::FromBt;
using physics_detail::kTinyExtent;
using physics_detail::OwnerOf;
using physics_detail::SlotOf;
using physics_detail::ToBt;

namespace {

// A mover's sweep ignores surfaces it meets at less than about half a degree.
constexpr float kGrazing = 0.01f;

bool IsSelfOrBelow(const SceneObject* x, const SceneObject* top) {
  for (; x; x = x->Parent())
    if (x == top) return true;
  return false;
}

struct NearestSolidHit : btCollisionWorld::RayResultCallback {
  int child = -1;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool) override {
    if (hit.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = hit.m_hitFraction;
    m_collisionObject = hit.m_collisionObject;
    child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
    return m_closestHitFraction;
  }
};

// The nearest solid thing in a capsule's way, leaving out its own object and what it faces
// away from (so that a capsule touching a wall can always leave it).
struct SlideSweep : btCollisionWorld::ClosestConvexResultCallback {
  SlideSweep(const btVector3& from, const btVector3& to, const SceneObject& self)
      : ClosestConvexResultCallback(from, to), self_(self), motion_((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o->hasContactResponse() && !IsSelfOrBelow(&OwnerOf(*o), &self_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool inWorld) override {
    btVector3 n =
        inWorld ? hit.m_hitNormalLocal
                : hit.m_hitCollisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
    // Surfaces the move runs along (the floor under a walker) are not in the way.
    if (n.dot(motion_) > -kGrazing) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(hit, inWorld);
  }

 private:
  const SceneObject& self_;
  btVector3 motion_;
};

}  // namespace

std::optional<RaycastHit> BulletWorld::Raycast(const Vec3& origin, const Vec3& direction,
                                               float maxDistance) {
  Sync();
  float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
  Vec3 unit = direction / length;
  btVector3 from = ToBt(origin), to = ToBt(origin + unit * maxDistance);
  NearestSolidHit hit;
  world_.rayTest(from, to, hit);
  if (!hit.m_collisionObject) return std::nullopt;
  ColliderSlot* slot = SlotOf(*hit.m_collisionObject, hit.child);
  if (!slot) return std::nullopt;
  float distance = static_cast<float>(hit.m_closestHitFraction) * maxDistance;
  return RaycastHit{slot->collider, distance, origin + unit * distance};
}

bool BulletWorld::Move(CharacterMover& mover, const Vec3& displacement) {
  Sync();
  SceneObject& object = mover.Object();
  Transform& t = object.GetTransform();
  Vec3 k = glm::abs(t.LossyScale());
  float r = std::fabs(mover.radius) * std::max(k.x, k.z);
  float height = std::max(std::fabs(mover.height) * k.y, 2 * r);
  if (r < kTinyExtent) return false;
  btCapsuleShape shape(r, height - 2 * r);
  btQuaternion rotation = ToBt(t.Rotation());
  Vec3 start = t.TransformPoint(mover.center);
  Vec3 at = start;
  Vec3 left = displacement;
  bool blocked = false;
  // Each contact takes away the part of the move that goes into the surface; a few rounds
  // settle a corner.
  for (int round = 0; round < 4; ++round) {
    float length = glm::length(left);
    if (length < 1e-6f) break;
    btVector3 from = ToBt(at), to = ToBt(at + left);
    SlideSweep sweep(from, to, object);
    world_.convexSweepTest(&shape, btTransform(rotation, from), btTransform(rotation, to), sweep);
    if (!sweep.hasHit()) {
      at += left;
      break;
    }
    blocked = true;
    float fraction = static_cast<float>(sweep.m_closestHitFraction);
    Vec3 normal = glm::normalize(FromBt(sweep.m_hitNormalWorld));
    at += left * fraction + normal * mover.skinWidth;
    left *= 1 - fraction;
    left -= normal * glm::dot(left, normal);
    if (glm::dot(left, displacement) <= 0) break;
  }
  t.SetPosition(t.Position() + (at - start));
  return blocked;
}

}  // namespace bf
