// Colliders in the world: how each stands, and the collision objects of those without a solid
// part in a body.

#include "platform/core/scene_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_objects.h"
#include "platform/physics/bullet_shapes.h"
#include "platform/physics/bullet_world.h"

namespace bf {

using physics_detail::BodySlot;
using physics_detail::ColliderPose;
using physics_detail::ColliderSlot;
using physics_detail::IsDegenerate;
using physics_detail::kBodyObject;
using physics_detail::kColliderObject;
using physics_detail::kFriction;
using physics_detail::MakeShape;
using physics_detail::Pose;
using physics_detail::Role;
using physics_detail::ToBt;

namespace {

// Wakes the dynamic bodies in a box, so that a body resting on a static collider that moves
// away falls.
struct Waker : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kBodyObject && !static_cast<BodySlot*>(o->getUserPointer())->kinematic)
      o->activate();
    return true;
  }
};

}  // namespace

void BulletWorld::UpdateCollider(ColliderSlot& slot) {
  Collider& c = *slot.collider;
  SceneObject& object = c.Object();
  if (object.Parent() != slot.parent) {
    slot.parent = object.Parent();
    SetBody(slot, BodyOf(object));
  }
  Vec3 scale = object.GetTransform().LossyScale();
  ShapeDesc desc = c.Shape();
  bool present = c.enabled && object.ActiveInHierarchy() && !object.IsBeingDestroyed() &&
                 !IsDegenerate(desc, scale);
  Role role = !present      ? Role::Out
              : !slot.body  ? Role::Static
              : c.isTrigger ? Role::BodyTrigger
                            : Role::BodyPart;
  bool reshaped = !slot.shape || desc != slot.desc || scale != slot.scale;
  bool shifted = c.center != slot.center;
  if (role != slot.role || c.isTrigger != slot.trigger || (role != Role::Out && reshaped) ||
      (role == Role::BodyPart && shifted)) {
    RemoveObject(slot);
    if ((slot.role == Role::BodyPart || role == Role::BodyPart) && slot.body)
      MarkShapeDirty(*slot.body);
    slot.role = role;
    slot.trigger = c.isTrigger;
    slot.center = c.center;
    if (role == Role::Out) return;
    if (reshaped) {
      slot.desc = desc;
      slot.scale = scale;
      slot.shape = MakeShape(desc, scale);
    }
    if (role != Role::BodyPart) AddObject(slot);
    return;
  }
  slot.center = c.center;
  if (!slot.object) return;
  Pose pose = ColliderPose(c);
  if (pose == slot.pose) {
    // What follows a body keeps its place in the broadphase's moving tree even while it
    // stands still, so that it never migrates between the trees (which allocates).
    if (slot.role == Role::BodyTrigger) world_.updateSingleAabb(slot.object.get());
    return;
  }
  btVector3 oldMin, oldMax;
  slot.object->getCollisionShape()->getAabb(slot.object->getWorldTransform(), oldMin, oldMax);
  slot.pose = pose;
  slot.object->setWorldTransform(ToBt(pose));
  world_.updateSingleAabb(slot.object.get());
  if (slot.role == Role::Static && !slot.trigger) WakeAround(*slot.object, oldMin, oldMax);
}

void BulletWorld::AddObject(ColliderSlot& slot) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(slot.shape.get());
  int flags = slot.role == Role::BodyTrigger ? btCollisionObject::CF_KINEMATIC_OBJECT
                                             : btCollisionObject::CF_STATIC_OBJECT;
  if (slot.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->setFriction(kFriction);
  object->setUserIndex(kColliderObject);
  object->setUserPointer(&slot);
  slot.pose = ColliderPose(*slot.collider);
  object->setWorldTransform(ToBt(slot.pose));
  object->setInterpolationWorldTransform(object->getWorldTransform());
  world_.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter,
                            btBroadphaseProxy::AllFilter);
  // Never active for Bullet: their bounds are refreshed here when they move, and triggers
  // are tested whatever the bodies they meet are doing.
  object->forceActivationState(ISLAND_SLEEPING);
  bool solidStatic = slot.role == Role::Static && !slot.trigger;
  slot.object = std::move(object);
  if (solidStatic) {
    btVector3 min, max;
    slot.object->getCollisionShape()->getAabb(slot.object->getWorldTransform(), min, max);
    WakeAround(*slot.object, min, max);
  }
}

void BulletWorld::RemoveObject(ColliderSlot& slot) {
  if (!slot.object) return;
  world_.removeCollisionObject(slot.object.get());
  slot.object.reset();
}

void BulletWorld::WakeAround(const btCollisionObject& object, const btVector3& oldMin,
                             const btVector3& oldMax) {
  btVector3 min, max;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  min.setMin(oldMin);
  max.setMax(oldMax);
  Waker waker;
  broadphase_.aabbTest(min, max, waker);
}
}  // namespace bf
