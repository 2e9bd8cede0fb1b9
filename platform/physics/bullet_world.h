#pragma once

// The physics world on Bullet. Only the physics room includes this header: no Bullet type
// reaches the rest of the game.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/overlap_tracker.h"
#include "platform/physics/physics.h"

namespace bf {

class BulletWorld;
class CharacterMover;
class Engine;
class Rigidbody;
class SceneObject;

namespace physics_detail {

struct Pose {
  Vec3 position{0, 0, 0};
  Quat rotation = kIdentityRotation;
  friend bool operator==(const Pose&, const Pose&) = default;
};

// What a collider is in the world at the moment.
enum class Role {
  Out,          // disabled, on an inactive or dying object, or scaled to nothing
  Static,       // no body: a collision object of its own that follows its object
  BodyPart,     // a solid part of its body's shape
  BodyTrigger,  // a trigger of a body: a collision object of its own that follows its object
};

struct BodySlot;

struct ColliderSlot {
  BulletWorld* world = nullptr;
  Collider* collider = nullptr;
  uint64_t id = 0;                // registration number: creation order, never reused
  BodySlot* body = nullptr;       // the body on its object or the nearest ancestor
  SceneObject* parent = nullptr;  // its object's parent when `body` was looked up
  Role role = Role::Out;
  bool trigger = false;
  ShapeDesc desc;  // what `shape` was made from
  Vec3 scale{1, 1, 1};
  Vec3 center{0, 0, 0};
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // Static and BodyTrigger roles
  Pose pose;                                  // last given to `object`
};

struct BodySlot {
  BulletWorld* world = nullptr;
  Rigidbody* body = nullptr;
  uint64_t id = 0;
  bool present = false;  // its object is active and not being destroyed
  bool inWorld = false;  // `rigid` is in the Bullet world
  bool shapeDirty = true;
  bool kinematic = false;
  float mass = 0, drag = -1, angularDrag = -1;
  bool gravity = true;
  std::vector<ColliderSlot*> solids;  // in registration order; child i of `compound`
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  Vec3 centerOfMass{0, 0, 0};  // in the object's unscaled frame
  Pose pose;                   // the object's pose as last synced or written back
};

// The dispatcher of one world: solid pairs go through Bullet's contacts, pairs with a trigger
// only through an overlap test, noted for the step's trigger events.
struct Dispatcher : btCollisionDispatcher {
  Dispatcher(btCollisionConfiguration* config, BulletWorld& w);
  BulletWorld& world;
};

// Tells which pairs of collision objects the broadphase should hand to the narrowphase.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace physics_detail

class BulletWorld {
 public:
  explicit BulletWorld(Engine& engine);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  // Brings the world up to date with the objects: new colliders and bodies join, flags,
  // shapes and poses are taken up, what left leaves.
  void Sync();
  // Sync, one step of `seconds`, dynamic poses written back; then the overlaps that began.
  const std::vector<OverlapTracker::Pair>& Step(float seconds);
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance);
  bool Move(CharacterMover& mover, const Vec3& displacement);

  void Forget(physics_detail::ColliderSlot& slot);
  void Forget(physics_detail::BodySlot& slot);
  // A broadphase pair with a trigger in it, during a step: notes the colliders that overlap.
  void NoteTriggerPair(const btCollisionObject& a, const btCollisionObject& b);

 private:
  // The body on the object or its nearest ancestor that has one.
  static physics_detail::BodySlot* BodyOf(const SceneObject& object);
  void RegisterNew();
  void FindBodies();
  void SetBody(physics_detail::ColliderSlot& slot, physics_detail::BodySlot* body);
  void MarkShapeDirty(physics_detail::BodySlot& body);
  void UpdateCollider(physics_detail::ColliderSlot& slot);
  void AddObject(physics_detail::ColliderSlot& slot);
  void RemoveObject(physics_detail::ColliderSlot& slot);
  void WakeAround(const btCollisionObject& object, const btVector3& oldMin,
                  const btVector3& oldMax);
  void UpdateBody(physics_detail::BodySlot& slot);
  void RebuildBody(physics_detail::BodySlot& slot);
  void TakeUpBodyFields(physics_detail::BodySlot& slot, bool always);
  void SyncBodyPose(physics_detail::BodySlot& slot);
  void ApplyBodyInputs(physics_detail::BodySlot& slot, float seconds);
  void WriteBack(physics_detail::BodySlot& slot);
  void RemoveRigid(physics_detail::BodySlot& slot);

  Engine& engine_;
  // The slots own the collision objects: declared before the Bullet world, they outlive it.
  std::vector<std::unique_ptr<physics_detail::ColliderSlot>> colliders_;
  std::vector<std::unique_ptr<physics_detail::BodySlot>> bodies_;
  btEmptyShape emptyShape_;
  physics_detail::PairFilter filter_;
  // The collision pools hold what the busiest scene has touching at once with room to spare,
  // not the library's default of 4096 of each (3.6 MB a world); past them the library takes
  // the heap.
  static btDefaultCollisionConstructionInfo PoolSizes();
  btDefaultCollisionConfiguration config_{PoolSizes()};
  physics_detail::Dispatcher dispatcher_{&config_, *this};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  OverlapTracker overlaps_;
  std::vector<OverlapTracker::Pair> began_;
  uint64_t nextId_ = 1;
  // The engine's AddedCount when the new bodies and colliders were last looked for: none of
  // its own (a new world) looks at once.
  std::optional<uint64_t> registeredAt_;
  bool bodiesChanged_ = false;
};

}  // namespace bf
