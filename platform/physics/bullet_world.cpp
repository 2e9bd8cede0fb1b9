#include "platform/physics/bullet_world.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"

namespace bf {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::Role;

namespace {

// Bullet allocates through the program's allocator like everything else, so that heap
// counts and any replacement allocator see it. Installed before the first world exists.
void* AllocateForBullet(size_t size) {
  return ::operator new(size);
}
void FreeForBullet(void* memory) {
  ::operator delete(memory);
}
const bool kAllocatorInstalled = (btAlignedAllocSetCustom(AllocateForBullet, FreeForBullet), true);

}  // namespace

btDefaultCollisionConstructionInfo BulletWorld::PoolSizes() {
  // The bot's runs through every challenge, won, lost and at random, never have more than 23
  // contact manifolds (nor collision algorithms) at once: a glass pane's pieces falling. A
  // manifold is 880 bytes and an algorithm 192; past the pools the library takes the heap.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 64;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
  return info;
}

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
  // A body or collider loses its slot only as it goes: without a component added since the last
  // look there is nothing new, and a crowd's bodies are not walked every step for it.
  if (registeredAt_ == engine_.AddedCount()) return;
  registeredAt_ = engine_.AddedCount();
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
}  // namespace bf
