#pragma once

#include <memory>
#include <optional>

#include "platform/core/math.h"

namespace bf {

class BulletWorld;
class CharacterMover;
class Collider;
class Engine;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  float distance = 0;
  Vec3 point{0, 0, 0};
};

// The physics world of the current scene (the runtime makes a fresh one for every scene):
// colliders and bodies of active objects, stepped at a fixed rate, with trigger-enter events,
// ray casts and the character mover. One thread; the same inputs give the same poses every
// run.
class Physics {
 public:
  static constexpr float kGravity = 9.81f;  // downwards, along -y

  explicit Physics(Engine& engine);
  // Objects that outlive the world (persistent ones) join the next scene's.
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // One fixed step of the physics step time: OnPhysicsStep of every behaviour; then bodies
  // and colliders take up their objects' poses and flags, the bodies move and dynamic ones
  // write their poses back; then OnTriggerEnter goes to both objects of every overlap that
  // began, ordered by the colliders' creation.
  void Step();

  // The nearest enabled, non-trigger collider of an active object along the ray.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                    float maxDistance = 1000);

  // How far a ball of `radius` with the drag of `ball`, resting on a level floor, rolls once
  // it is set moving along the floor at `speed` (a push from rest, as a throw gives it),
  // until it has come to rest. Found by rolling one in a world of its own with every setting
  // of a scene's world, so it is what a throw in a scene does.
  static float RollDistance(const Rigidbody& ball, float radius, float speed);

 private:
  friend class CharacterMover;
  Engine& engine_;
  std::unique_ptr<BulletWorld> world_;
};

}  // namespace bf
