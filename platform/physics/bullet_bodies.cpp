// Bodies in the world: their rigid bodies built from their solid colliders, the game's writes
// taken up before a step and the results written back after it.

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_objects.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/rigidbody.h"

namespace bf {

using physics_detail::BodySlot;
using physics_detail::ColliderPose;
using physics_detail::ColliderSlot;
using physics_detail::FromBt;
using physics_detail::kBodyObject;
using physics_detail::kFriction;
using physics_detail::ObjectPose;
using physics_detail::Pose;
using physics_detail::Role;
using physics_detail::ToBt;

namespace {

// Only round bodies (balls, capsules) roll, so only they carry the rolling resistance.
constexpr float kRollingFriction = 0.1f;
constexpr float kSpinningFriction = 0.1f;
// Below these speeds for two seconds a body settles (sleeps, velocity zero) until touched.
constexpr float kSleepSpeed = 0.05f;
constexpr float kSleepAngularSpeed = 0.05f;
// Bullet takes a mass of 0 as immovable, so a dynamic body's mass is raised to at least this.
constexpr float kMinMass = 1e-4f;

}  // namespace

// Brings the rigid body into line with its object: dropped when the object is inactive, rebuilt
// when its shape or kind changed, otherwise given only the changed fields. The pose comes last, so
// a move target set on the transform reaches Bullet too.
void BulletWorld::UpdateBody(BodySlot& slot) {
  Rigidbody& rb = *slot.body;
  SceneObject& object = rb.Object();
  if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) {
    if (slot.present) {
      // A body that leaves comes back at rest, wherever its object is then.
      RemoveRigid(slot);
      slot.present = false;
      rb.velocity_ = rb.angularVelocity_ = Vec3(0);
    }
    return;
  }
  if (!slot.present) {
    slot.present = true;
    slot.shapeDirty = true;
  }
  if (rb.moveTarget_) {
    object.GetTransform().SetPosition(*rb.moveTarget_);
    rb.moveTarget_.reset();
  }
  // A crowd's kinematic bodies without solids have no rigid body: nothing to take up or sync.
  if (slot.shapeDirty || rb.isKinematic != slot.kinematic)
    RebuildBody(slot);
  else if (slot.rigid && !slot.kinematic)
    TakeUpBodyFields(slot, false);
  if (slot.inWorld) SyncBodyPose(slot);
}

void BulletWorld::RebuildBody(BodySlot& slot) {
  Rigidbody& rb = *slot.body;
  // The old body goes first, as it points at the compound or collider shape without owning it.
  RemoveRigid(slot);
  slot.shapeDirty = false;
  if (rb.isKinematic != slot.kinematic) {
    slot.kinematic = rb.isKinematic;
    if (slot.kinematic) rb.velocity_ = rb.angularVelocity_ = Vec3(0);
  }
  slot.solids.clear();
  for (auto& c : colliders_)
    if (c->body == &slot && c->role == Role::BodyPart) slot.solids.push_back(c.get());
  // A kinematic body without solid colliders has nothing to simulate: its triggers follow
  // its object on their own.
  if (slot.kinematic && slot.solids.empty()) return;

  const SceneObject& object = rb.Object();
  Pose pose = ObjectPose(object.GetTransform());
  Quat toBody = glm::conjugate(pose.rotation);
  // The centre of mass is the plain average of the collider centres in the body's frame, not
  // weighted by size: centres at x = 0 and x = 2 give 1, and the parts then sit at -1 and +1
  // around it.
  Vec3 com(0);
  for (ColliderSlot* c : slot.solids)
    com += toBody * (ColliderPose(*c->collider).position - pose.position);
  if (!slot.solids.empty()) com /= static_cast<float>(slot.solids.size());
  slot.centerOfMass = com;

  btCollisionShape* shape = &emptyShape_;
  // A lone collider on the body's own object shares its rotation and sits exactly at com, so its
  // shape serves directly; one on a child object may be turned and needs the compound's local
  // transform.
  if (slot.solids.size() == 1 && &slot.solids[0]->collider->Object() == &object) {
    shape = slot.solids[0]->shape.get();
  } else if (!slot.solids.empty()) {
    slot.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(slot.solids.size()));
    // Children are added in the order of slot.solids because SlotOf finds the collider by child
    // index.
    for (ColliderSlot* c : slot.solids) {
      Pose part = ColliderPose(*c->collider);
      btTransform local(ToBt(glm::normalize(toBody * part.rotation)),
                        ToBt(toBody * (part.position - pose.position) - com));
      slot.compound->addChildShape(local, c->shape.get());
    }
    shape = slot.compound.get();
  }

  float mass = slot.kinematic ? 0.0f : std::max(rb.mass, kMinMass);
  btVector3 inertia(0, 0, 0);
  if (!slot.kinematic && shape != &emptyShape_) shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform =
      btTransform(ToBt(pose.rotation), ToBt(pose.position + pose.rotation * com));
  info.m_friction = kFriction;
  bool round = std::any_of(slot.solids.begin(), slot.solids.end(), [](const ColliderSlot* c) {
    return c->desc.kind != ShapeDesc::Kind::Box;
  });
  info.m_rollingFriction = round ? kRollingFriction : 0;
  info.m_spinningFriction = round ? kSpinningFriction : 0;
  info.m_linearSleepingThreshold = kSleepSpeed;
  info.m_angularSleepingThreshold = kSleepAngularSpeed;
  slot.rigid = std::make_unique<btRigidBody>(info);
  slot.rigid->setUserIndex(kBodyObject);
  slot.rigid->setUserPointer(&slot);
  if (slot.kinematic)
    slot.rigid->setCollisionFlags(slot.rigid->getCollisionFlags() |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
  world_.addRigidBody(slot.rigid.get(), btBroadphaseProxy::DefaultFilter,
                      btBroadphaseProxy::AllFilter);
  if (slot.kinematic) {
    slot.rigid->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    slot.rigid->setLinearVelocity(ToBt(rb.velocity_));
    slot.rigid->setAngularVelocity(ToBt(rb.angularVelocity_));
  }
  slot.inWorld = true;
  slot.pose = pose;
  slot.mass = mass;
  // addRigidBody has just given a dynamic body the world's gravity, so the fields are forced
  // through to undo that where useGravity is off.
  TakeUpBodyFields(slot, true);
}

void BulletWorld::TakeUpBodyFields(BodySlot& slot, bool always) {
  if (!slot.rigid || slot.kinematic) return;
  Rigidbody& rb = *slot.body;
  float mass = std::max(rb.mass, kMinMass);
  if (mass != slot.mass) {
    slot.mass = mass;
    btVector3 inertia(0, 0, 0);
    if (!slot.solids.empty()) slot.rigid->getCollisionShape()->calculateLocalInertia(mass, inertia);
    slot.rigid->setMassProps(mass, inertia);
    slot.rigid->updateInertiaTensor();
  }
  if (always || rb.useGravity != slot.gravity) {
    slot.gravity = rb.useGravity;
    // Both settings are needed: the flag keeps the world from handing its gravity back, while
    // setGravity replaces the acceleration already stored in the body.
    int flags = slot.rigid->getFlags();
    slot.rigid->setFlags(rb.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY
                                       : flags | BT_DISABLE_WORLD_GRAVITY);
    slot.rigid->setGravity(rb.useGravity ? world_.getGravity() : btVector3(0, 0, 0));
    slot.rigid->activate();
  }
}

// slot.pose is the last pose on which object and body agreed, so a difference means something
// other than the simulation moved the object.
void BulletWorld::SyncBodyPose(BodySlot& slot) {
  if (!slot.inWorld) return;
  Pose pose = ObjectPose(slot.body->Object().GetTransform());
  if (pose == slot.pose) return;
  // Game code or a tween moved the object: the body goes with it.
  slot.pose = pose;
  btTransform t(ToBt(pose.rotation), ToBt(pose.position + pose.rotation * slot.centerOfMass));
  slot.rigid->setWorldTransform(t);
  // A kinematic body keeps its old interpolation transform, since Bullet derives its velocity from
  // the distance between the two: 0.1 units in a 0.02 s step give 5 units per second. A dynamic
  // body is teleported and gains no speed.
  if (!slot.kinematic) {
    slot.rigid->setInterpolationWorldTransform(t);
    slot.rigid->activate();
  }
  world_.updateSingleAabb(slot.rigid.get());
}

// A written velocity is set first so that force and impulse add to it. Each input wakes the body,
// and drag applies only while it is awake.
void BulletWorld::ApplyBodyInputs(BodySlot& slot, float seconds) {
  Rigidbody& rb = *slot.body;
  if (slot.inWorld && !slot.kinematic) {
    btRigidBody& body = *slot.rigid;
    if (rb.velocityWritten_) {
      body.setLinearVelocity(ToBt(rb.velocity_));
      body.activate();
    }
    if (rb.angularVelocityWritten_) {
      body.setAngularVelocity(ToBt(rb.angularVelocity_));
      body.activate();
    }
    if (rb.force_ != Vec3(0)) {
      body.applyCentralForce(ToBt(rb.force_));
      body.activate();
    }
    if (rb.impulse_ != Vec3(0)) {
      body.applyCentralImpulse(ToBt(rb.impulse_));
      body.activate();
    }
    if (!body.isActive()) world_.updateSingleAabb(&body);  // as for a body's triggers
    if (body.isActive()) {
      // Dividing keeps the direction however large the drag: speed 10 with drag 0.5 over 0.02 s
      // becomes 10 / 1.01, about 9.9.
      if (rb.drag > 0) body.setLinearVelocity(body.getLinearVelocity() / (1 + rb.drag * seconds));
      if (rb.angularDrag > 0)
        body.setAngularVelocity(body.getAngularVelocity() / (1 + rb.angularDrag * seconds));
    }
  }
  // Cleared even for absent or kinematic bodies, so inputs given meanwhile do not burst out later.
  rb.velocityWritten_ = rb.angularVelocityWritten_ = false;
  rb.force_ = rb.impulse_ = Vec3(0);
}

void BulletWorld::WriteBack(BodySlot& slot) {
  if (!slot.inWorld || slot.kinematic) return;
  Rigidbody& rb = *slot.body;
  const btRigidBody& body = *slot.rigid;
  rb.velocity_ = FromBt(body.getLinearVelocity());
  rb.angularVelocity_ = FromBt(body.getAngularVelocity());
  const btTransform& t = body.getWorldTransform();
  Quat rotation = FromBt(t.getRotation());
  // Undoes the centre-of-mass offset: with com (0, 1, 0), no rotation and the body at y = 3, the
  // object goes to y = 2.
  Vec3 position = FromBt(t.getOrigin()) - rotation * slot.centerOfMass;
  Transform& transform = rb.Object().GetTransform();
  if (Pose{position, rotation} == slot.pose) return;
  transform.SetPosition(position);
  transform.SetRotation(rotation);
  // Read back rather than stored as computed, because the transform may return slightly different
  // values, which SyncBodyPose would take for a move.
  slot.pose = ObjectPose(transform);
}

void BulletWorld::RemoveRigid(BodySlot& slot) {
  // The world keeps a plain pointer to the body, so the body is taken out before it is freed; the
  // compound is freed after the body that uses it.
  if (slot.rigid && slot.inWorld) world_.removeRigidBody(slot.rigid.get());
  slot.inWorld = false;
  slot.rigid.reset();
  slot.compound.reset();
}
}  // namespace bf
