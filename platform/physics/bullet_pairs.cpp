// Which pairs of collision objects meet, and the overlaps of the pairs with a trigger in them.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics/bullet_objects.h"
#include "platform/physics/bullet_world.h"

namespace bf {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::kBodyObject;
using physics_detail::SlotOf;

namespace {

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
}  // namespace bf
