#pragma once

#include <optional>

#include "platform/render/camera.h"

namespace bf {

class Collider;
class Engine;

struct RaycastHit {
  Collider* collider = nullptr;
  float distance = 0;
  Vec3 point{0, 0, 0};
};

// The physics world of the current scene (the runtime makes a fresh one for every scene):
// ray casts over the colliders of active objects, and the fixed step.
class Physics {
 public:
  explicit Physics(Engine& engine) : engine_(engine) {}

  // One fixed step of 0.02 s of scaled time: OnPhysicsStep of every behaviour. There are no
  // bodies yet, so nothing integrates and no trigger is told.
  void Step();

  // The nearest hit of an enabled, non-trigger collider on an active object.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e6f) const;

 private:
  Engine& engine_;
};

}  // namespace bf
