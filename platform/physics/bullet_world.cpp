#include "platform/physics/bullet_world.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/rigidbody.h"

namespace bf {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::Pose;
using physics_detail::Role;

namespace {

// Surface settings shared by every collider: enough grip, and for round bodies (balls,
// capsules) enough rolling resistance, that a ball thrown along the floor slows down and
// stops within a few seconds. Only round bodies roll, so only they carry the resistance.
constexpr float kFriction = 0.6f;
constexpr float kRollingFriction = 0.1f;
constexpr float kSpinningFriction = 0.1f;
// Below these speeds for two seconds a body settles (sleeps, velocity zero) until touched.
constexpr float kSleepSpeed = 0.05f;
constexpr float kSleepAngularSpeed = 0.05f;
constexpr float kMinMass = 1e-4f;
constexpr float kMaxMargin = 0.04f;
constexpr float kTinyExtent = 1e-5f;
// A mover's sweep ignores surfaces it meets at less than about half a degree.
constexpr float kGrazing = 0.01f;

// Bullet allocates through the program's allocator like everything else, so that heap
// counts and any replacement allocator see it. Installed before the first world exists.
void* AllocateForBullet(size_t size) {
  return ::operator new(size);
}
void FreeForBullet(void* memory) {
  ::operator delete(memory);
}
const bool kAllocatorInstalled = (btAlignedAllocSetCustom(AllocateForBullet, FreeForBullet), true);

// What the user pointer of a collision object points at.
enum ObjectKind { kColliderObject = 1, kBodyObject = 2 };

btVector3 ToBt(const Vec3& v) {
  return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
btQuaternion ToBt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
Quat FromBt(const btQuaternion& q) {
  return Quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
              static_cast<float>(q.z()));
}
btTransform ToBt(const Pose& p) {
  return btTransform(ToBt(p.rotation), ToBt(p.position));
}

Pose ObjectPose(const Transform& t) {
  return {t.Position(), t.Rotation()};
}

Pose ColliderPose(const Collider& c) {
  const Transform& t = c.GetTransform();
  Vec3 position = c.center == Vec3(0) ? t.Position() : t.TransformPoint(c.center);
  return {position, t.Rotation()};
}

float MaxOf(const Vec3& v) {
  return std::max(v.x, std::max(v.y, v.z));
}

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
      box->setMargin(std::min(kMaxMargin, 0.5f * std::min(half.x, std::min(half.y, half.z))));
      return box;
    }
    case ShapeDesc::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::fabs(s.radius) * MaxOf(k));
    case ShapeDesc::Kind::Capsule: {
      int axis = std::clamp(s.direction, 0, 2);
      float across = std::max(k[(axis + 1) % 3], k[(axis + 2) % 3]);
      float r = std::fabs(s.radius) * across;
      float cylinder = std::max(0.0f, std::fabs(s.height) * k[axis] - 2 * r);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
  }
  return nullptr;
}

bool IsSelfOrBelow(const SceneObject* x, const SceneObject* top) {
  for (; x; x = x->Parent())
    if (x == top) return true;
  return false;
}

SceneObject& OwnerOf(const btCollisionObject& o) {
  if (o.getUserIndex() == kBodyObject)
    return static_cast<const BodySlot*>(o.getUserPointer())->body->Object();
  return static_cast<const ColliderSlot*>(o.getUserPointer())->collider->Object();
}

// The collider behind a contact or hit on `o`; `child` is the part of a compound shape.
ColliderSlot* SlotOf(const btCollisionObject& o, int child) {
  if (o.getUserIndex() == kColliderObject) return static_cast<ColliderSlot*>(o.getUserPointer());
  auto* body = static_cast<BodySlot*>(o.getUserPointer());
  if (body->solids.size() == 1) return body->solids[0];
  if (child >= 0 && static_cast<size_t>(child) < body->solids.size()) return body->solids[child];
  return nullptr;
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

bool ConvexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb) {
  // The distance of the shapes' cores (without margins) is enough: no penetration depth needed.
  btGjkEpaSolver2::sResults result;
  if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, tb.getOrigin() - ta.getOrigin(), result))
    return result.distance < a.getMargin() + b.getMargin();
  return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

// Calls `fn(shape, worldTransform, child)` for each convex part of a collision object.
template <class Fn>
void ForEachPart(const btCollisionObject& o, Fn&& fn) {
  const btCollisionShape* shape = o.getCollisionShape();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      fn(*static_cast<const btConvexShape*>(compound->getChildShape(i)),
         o.getWorldTransform() * compound->getChildTransform(i), i);
  } else if (shape->isConvex()) {
    fn(*static_cast<const btConvexShape*>(shape), o.getWorldTransform(), -1);
  }
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (a->hasContactResponse() && b->hasContactResponse()) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  static_cast<physics_detail::Dispatcher&>(dispatcher).world.NoteTriggerPair(*a, *b);
}

}  // namespace

physics_detail::Dispatcher::Dispatcher(btCollisionConfiguration* config, BulletWorld& w)
    : btCollisionDispatcher(config), world(w) {
  setNearCallback(NearCallback);
}

// --- the pair filter ---

bool physics_detail::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                         btBroadphaseProxy* proxy1) const {
  struct Party {
    const BodySlot* body;
    bool trigger;
    bool dynamic;
    bool shaped;
  };
  auto partyOf = [](const btBroadphaseProxy* proxy) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kBodyObject) {
      const auto* b = static_cast<const BodySlot*>(o->getUserPointer());
      return Party{b, false, !b->kinematic, !b->solids.empty()};
    }
    const auto* c = static_cast<const ColliderSlot*>(o->getUserPointer());
    return Party{c->body, c->trigger, false, true};
  };
  Party a = partyOf(proxy0), b = partyOf(proxy1);
  if (!a.shaped || !b.shaped) return false;
  if (!a.body && !b.body) return false;  // static against static: nothing ever happens
  if (a.body == b.body) return false;    // a body's own parts
  if (a.trigger || b.trigger) return true;
  return a.dynamic || b.dynamic;  // kinematic and static solids pass through each other
}

// --- the world ---

BulletWorld::BulletWorld(Engine& engine) : engine_(engine) {
  world_.setGravity(btVector3(0, -Physics::kGravity, 0));
  world_.setForceUpdateAllAabbs(false);
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
}

BulletWorld::~BulletWorld() {
  for (auto& c : colliders_) {
    RemoveObject(*c);
    c->collider->slot_ = nullptr;
  }
  for (auto& b : bodies_) {
    RemoveRigid(*b);
    b->body->slot_ = nullptr;
  }
}

void BulletWorld::Sync() {
  RegisterNew();
  if (bodiesChanged_) FindBodies();
  for (auto& c : colliders_)
    UpdateCollider(*c);
  for (auto& b : bodies_)
    UpdateBody(*b);
}

const std::vector<OverlapTracker::Pair>& BulletWorld::Step(float seconds) {
  Sync();
  for (auto& b : bodies_)
    ApplyBodyInputs(*b, seconds);
  overlaps_.Begin();
  world_.stepSimulation(seconds, 0);  // exactly one step of `seconds`
  overlaps_.Finish(began_);
  for (auto& b : bodies_)
    WriteBack(*b);
  return began_;
}

// --- registration ---

BodySlot* BulletWorld::BodyOf(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    for (auto& c : o->Components())
      if (auto* rb = c->As<Rigidbody>(); rb && rb->slot_) return rb->slot_;
  return nullptr;
}

void BulletWorld::RegisterNew() {
  // Bodies first, so that the colliders registered next find theirs.
  engine_.ForEachByTypeIncludingInactive<Rigidbody>([&](Rigidbody& rb) {
    if (rb.slot_) return;
    auto slot = std::make_unique<BodySlot>();
    slot->world = this;
    slot->body = &rb;
    slot->id = nextId_++;
    rb.slot_ = slot.get();
    bodies_.push_back(std::move(slot));
    bodiesChanged_ = true;
  });
  engine_.ForEachByTypeIncludingInactive<Collider>([&](Collider& c) {
    if (c.slot_) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->world = this;
    slot->collider = &c;
    slot->id = nextId_++;
    slot->parent = c.Object().Parent();
    slot->body = BodyOf(c.Object());
    c.slot_ = slot.get();
    colliders_.push_back(std::move(slot));
  });
}

void BulletWorld::FindBodies() {
  bodiesChanged_ = false;
  for (auto& c : colliders_) {
    c->parent = c->collider->Object().Parent();
    SetBody(*c, BodyOf(c->collider->Object()));
  }
}

void BulletWorld::SetBody(ColliderSlot& slot, BodySlot* body) {
  if (slot.body == body) return;
  RemoveObject(slot);
  if (slot.role == Role::BodyPart && slot.body) MarkShapeDirty(*slot.body);
  slot.role = Role::Out;
  slot.body = body;
}

void BulletWorld::MarkShapeDirty(BodySlot& body) {
  // Out of the world at once: its shape may refer to a collider shape that is about to go.
  RemoveRigid(body);
  body.shapeDirty = true;
}

// --- colliders ---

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

// --- bodies ---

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
  if (slot.shapeDirty || rb.isKinematic != slot.kinematic)
    RebuildBody(slot);
  else
    TakeUpBodyFields(slot, false);
  SyncBodyPose(slot);
}

void BulletWorld::RebuildBody(BodySlot& slot) {
  Rigidbody& rb = *slot.body;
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
  Vec3 com(0);
  for (ColliderSlot* c : slot.solids)
    com += toBody * (ColliderPose(*c->collider).position - pose.position);
  if (!slot.solids.empty()) com /= static_cast<float>(slot.solids.size());
  slot.centerOfMass = com;

  btCollisionShape* shape = &emptyShape_;
  if (slot.solids.size() == 1 && &slot.solids[0]->collider->Object() == &object) {
    shape = slot.solids[0]->shape.get();
  } else if (!slot.solids.empty()) {
    slot.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(slot.solids.size()));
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
    int flags = slot.rigid->getFlags();
    slot.rigid->setFlags(rb.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY
                                       : flags | BT_DISABLE_WORLD_GRAVITY);
    slot.rigid->setGravity(rb.useGravity ? world_.getGravity() : btVector3(0, 0, 0));
    slot.rigid->activate();
  }
}

void BulletWorld::SyncBodyPose(BodySlot& slot) {
  if (!slot.inWorld) return;
  Pose pose = ObjectPose(slot.body->Object().GetTransform());
  if (pose == slot.pose) return;
  // Game code or a tween moved the object: the body goes with it.
  slot.pose = pose;
  btTransform t(ToBt(pose.rotation), ToBt(pose.position + pose.rotation * slot.centerOfMass));
  slot.rigid->setWorldTransform(t);
  if (!slot.kinematic) {
    slot.rigid->setInterpolationWorldTransform(t);
    slot.rigid->activate();
  }
  world_.updateSingleAabb(slot.rigid.get());
}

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
      if (rb.drag > 0) body.setLinearVelocity(body.getLinearVelocity() / (1 + rb.drag * seconds));
      if (rb.angularDrag > 0)
        body.setAngularVelocity(body.getAngularVelocity() / (1 + rb.angularDrag * seconds));
    }
  }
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
  Vec3 position = FromBt(t.getOrigin()) - rotation * slot.centerOfMass;
  Transform& transform = rb.Object().GetTransform();
  if (Pose{position, rotation} == slot.pose) return;
  transform.SetPosition(position);
  transform.SetRotation(rotation);
  slot.pose = ObjectPose(transform);
}

void BulletWorld::RemoveRigid(BodySlot& slot) {
  if (slot.rigid && slot.inWorld) world_.removeRigidBody(slot.rigid.get());
  slot.inWorld = false;
  slot.rigid.reset();
  slot.compound.reset();
}

void BulletWorld::Forget(ColliderSlot& slot) {
  RemoveObject(slot);
  if (slot.role == Role::BodyPart && slot.body) {
    MarkShapeDirty(*slot.body);
    std::erase(slot.body->solids, &slot);
  }
  slot.collider->slot_ = nullptr;
  std::erase_if(colliders_, [&](const auto& c) { return c.get() == &slot; });
}

void BulletWorld::Forget(BodySlot& slot) {
  RemoveRigid(slot);
  for (auto& c : colliders_)
    if (c->body == &slot) {
      RemoveObject(*c);
      c->body = nullptr;
      c->role = Role::Out;
    }
  bodiesChanged_ = true;  // its colliders may belong to an ancestor's body now
  slot.body->slot_ = nullptr;
  std::erase_if(bodies_, [&](const auto& b) { return b.get() == &slot; });
}

// --- overlaps ---

void BulletWorld::NoteTriggerPair(const btCollisionObject& a, const btCollisionObject& b) {
  // Overlaps are tested at the poses the step starts from, as Bullet's contacts are.
  ForEachPart(a, [&](const btConvexShape& shapeA, const btTransform& atA, int childA) {
    ColliderSlot* sa = SlotOf(a, childA);
    if (!sa) return;
    ForEachPart(b, [&](const btConvexShape& shapeB, const btTransform& atB, int childB) {
      ColliderSlot* sb = SlotOf(b, childB);
      if (sb && ConvexOverlap(shapeA, atA, shapeB, atB))
        overlaps_.Add(sa->id, sa->collider, sb->id, sb->collider);
    });
  });
}

// --- queries ---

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
