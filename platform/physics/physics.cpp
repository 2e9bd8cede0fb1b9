#include "platform/physics/physics.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace bf {

void Physics::Step() {
  engine_.ForEachRunnable([](Behaviour& b) { b.OnPhysicsStep(); });
  engine_.FlushCreates();
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance) const {
  std::optional<RaycastHit> best;
  engine_.ForEachByType<Collider>([&](Collider& c) {
    if (!c.enabled || c.isTrigger) return;
    auto t = c.Raycast(ray);
    if (!t || *t > maxDistance) return;
    if (!best || *t < best->distance) best = RaycastHit{&c, *t, ray.origin + ray.direction * *t};
  });
  return best;
}

}  // namespace bf
