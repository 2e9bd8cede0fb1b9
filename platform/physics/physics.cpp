/*
 * Runs the physics step around the Bullet world and delivers its trigger events. A step calls the
 * behaviours' physics hook first, so that what they set on bodies counts in the same step, then
 * tells both sides of every overlap that began. A handler may disable or destroy things, so the
 * state is checked again between deliveries. RollDistance simulates its throw in an engine and
 * world of its own and leaves the scene alone.
 */
#include "platform/physics/physics.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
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
  // The object carrying the body was told just now; walking on would reach the separate body of an
  // ancestor.
  if (self.Object().Get<Rigidbody>()) return;
  for (SceneObject* o = self.Object().Parent(); o; o = o->Parent())
    if (o->Get<Rigidbody>()) {
      // The handlers that just ran may have taken either collider out.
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

float Physics::RollDistance(const Rigidbody& ball, float radius, float speed) {
  // Long enough for the fastest throw; the ball stops long before an end.
  constexpr float kFloorLength = 4000;
  constexpr float kLongestRoll = 120;
  constexpr float kStopped = 0.01f;
  Engine scratch;
  BulletWorld world(scratch);
  SceneObject& floor = scratch.CreateObject("Floor");
  // The floor is 1 thick, so its top lies at y = 0, where the ball touches it; along z it runs
  // from -1 to 3999.
  floor.GetTransform().SetPosition({0, -0.5f, kFloorLength / 2 - 1});
  floor.Add<BoxCollider>(Vec3(10, 1, kFloorLength));
  SceneObject& object = scratch.CreateObject("Ball");
  object.GetTransform().SetPosition({0, radius, 0});
  object.Add<SphereCollider>(radius);
  Rigidbody& probe = object.Add<Rigidbody>();
  // Only mass and drags are copied: the probe stays dynamic even if `ball` is kinematic, or
  // SetVelocity would be ignored.
  probe.mass = ball.mass;
  probe.drag = ball.drag;
  probe.angularDrag = ball.angularDrag;
  probe.SetVelocity({0, 0, speed});
  const float step = static_cast<float>(Clock::kPhysicsStep);
  for (float t = 0; t < kLongestRoll; t += step) {
    world.Step(step);
    if (glm::length(probe.Velocity()) < kStopped) break;
  }
  // The ball started at z = 0, so its z is the distance rolled.
  return object.GetTransform().Position().z;
}

}  // namespace bf
