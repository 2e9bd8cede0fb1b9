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

// The physics world: ray casts over the colliders of active objects, and the fixed step
// (behaviours' OnPhysicsStep now; bodies and triggers join it here).
class Physics {
 public:
  explicit Physics(Engine& engine) : engine_(engine) {}

  // The nearest hit of an enabled, non-trigger collider on an active object.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e6f) const;

 private:
  Engine& engine_;
};

}  // namespace bf
