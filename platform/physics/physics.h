#pragma once

#include <memory>
#include <optional>

#include "platform/core/math.h"

namespace bf {

class BulletWorld;
class CharacterMover;
class Collider;
class Engine;

struct RaycastHit {
  Collider* collider = nullptr;
  float distance = 0;
  Vec3 point{0, 0, 0};
};

// The physics world of the current scene: colliders and bodies of active objects, stepped at a
// fixed rate, with trigger-enter events, ray casts and the character mover. One world per
// scene, on one thread; the same inputs give the same poses every run.
class Physics {
 public:
  static constexpr float kGravity = 9.81f;  // downwards, along -y

  explicit Physics(Engine& engine);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // One fixed step: bodies and colliders take up their objects' poses and flags, the bodies
  // move, dynamic bodies write their poses back; then OnTriggerEnter goes to both objects of
  // every overlap that began, ordered by the colliders' creation.
  void Step(float seconds);
  // The scene is being replaced: its world goes; objects that stay (persistent ones) join the
  // next scene's world.
  void NewWorld();

  // The nearest enabled, non-trigger collider of an active object along the ray.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                    float maxDistance = 1000);

 private:
  friend class CharacterMover;
  Engine& engine_;
  std::unique_ptr<BulletWorld> world_;
};

}  // namespace bf
