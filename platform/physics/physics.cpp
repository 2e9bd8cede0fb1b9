#include "platform/physics/physics.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/rigidbody.h"

namespace bf {

namespace {

bool InWorld(const Collider& c) {
  return c.enabled && c.Object().ActiveInHierarchy() && !c.Object().IsBeingDestroyed();
}

void TellObject(SceneObject& object, Collider& other) {
  // By index: a handler may add components, which wait for the next overlap.
  const auto& components = object.Components();
  const size_t count = components.size();
  for (size_t i = 0; i < count; ++i) {
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) return;
    auto* b = dynamic_cast<Behaviour*>(components[i].get());
    if (b && b->WasCreated() && b->enabled) b->OnTriggerEnter(other);
  }
}

// The collider's object is told, and so is its body's object when the collider sits on a
// child of the body.
void Tell(Collider& self, Collider& other) {
  if (!InWorld(self) || !InWorld(other)) return;
  TellObject(self.Object(), other);
  if (self.Object().Get<Rigidbody>()) return;
  for (SceneObject* o = self.Object().Parent(); o; o = o->Parent())
    if (o->Get<Rigidbody>()) {
      if (InWorld(self) && InWorld(other)) TellObject(*o, other);
      return;
    }
}

}  // namespace

Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<BulletWorld>(engine)) {}

Physics::~Physics() = default;

void Physics::Step() {
  engine_.ForEachRunnable([](Behaviour& b) { b.OnPhysicsStep(); });
  engine_.FlushCreates();
  for (const OverlapTracker::Pair& pair : world_->Step(engine_.GetClock().PhysicsStep())) {
    Tell(*pair.a, *pair.b);
    Tell(*pair.b, *pair.a);
  }
  engine_.FlushCreates();
}

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction,
                                           float maxDistance) {
  return world_->Raycast(origin, direction, maxDistance);
}

}  // namespace bf
