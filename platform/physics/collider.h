#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace bf {

namespace physics_detail {
struct ColliderSlot;
}

// A collider's shape in its object's local space, before the object's scale.
struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 size{1, 1, 1};   // box
  float radius = 0.5f;  // sphere, capsule
  float height = 2.0f;  // capsule, both caps included
  int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
  friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

// A shape on a scene object, moved, turned and scaled with it. On an object without a
// Rigidbody (on itself or an ancestor) it is static and follows its object wherever game code
// or a tween puts it; otherwise it is part of that body. A trigger is not solid: it reports
// the overlaps that begin (OnTriggerEnter) and ray casts pass through it, as they pass
// disabled colliders. Every field may change at any time: the physics world takes it up at
// its next step or query.
class Collider : public Component {
  BF_COMPONENT(Collider, Component)
  Collider() = default;
  ~Collider() override;
  Vec3 center{0, 0, 0};
  bool isTrigger = false;

  virtual ShapeDesc Shape() const = 0;

 private:
  friend class BulletWorld;
  physics_detail::ColliderSlot* slot_ = nullptr;
};

class BoxCollider : public Collider {
  BF_COMPONENT(BoxCollider, Collider)
  BoxCollider() = default;
  explicit BoxCollider(Vec3 s) : size(s) {}
  Vec3 size{1, 1, 1};
  ShapeDesc Shape() const override { return {.kind = ShapeDesc::Kind::Box, .size = size}; }
};

class SphereCollider : public Collider {
  BF_COMPONENT(SphereCollider, Collider)
  SphereCollider() = default;
  explicit SphereCollider(float r) : radius(r) {}
  float radius = 0.5f;
  ShapeDesc Shape() const override { return {.kind = ShapeDesc::Kind::Sphere, .radius = radius}; }
};

// A capsule along one local axis (0 x, 1 y, 2 z); height includes the two caps.
class CapsuleCollider : public Collider {
  BF_COMPONENT(CapsuleCollider, Collider)
  CapsuleCollider() = default;
  CapsuleCollider(float r, float h, int axis = 1) : radius(r), height(h), direction(axis) {}
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  ShapeDesc Shape() const override {
    return {.kind = ShapeDesc::Kind::Capsule,
            .radius = radius,
            .height = height,
            .direction = direction};
  }
};

}  // namespace bf
