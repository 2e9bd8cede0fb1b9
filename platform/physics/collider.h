#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"

namespace bf {

// A shape in its object's local space (scaled and turned by the transform). Triggers report
// overlaps and are ignored by ray casts, as are disabled colliders.
class Collider : public Component {
  BF_COMPONENT(Collider, Component)
  Vec3 center{0, 0, 0};
  bool isTrigger = false;

  // Distance along the ray to the first hit with this shape, if any.
  virtual std::optional<float> Raycast(const Ray& worldRay) const = 0;
  // The shape's bounds in world space (for overlap tests).
  virtual void WorldBounds(Vec3& min, Vec3& max) const = 0;

 protected:
  // The ray in this collider's local space, with the direction kept unnormalised so that
  // distances along it equal world distances.
  Ray ToLocal(const Ray& worldRay) const;
};

class BoxCollider : public Collider {
  BF_COMPONENT(BoxCollider, Collider)
  BoxCollider() = default;
  explicit BoxCollider(Vec3 s) : size(s) {}
  Vec3 size{1, 1, 1};
  std::optional<float> Raycast(const Ray& worldRay) const override;
  void WorldBounds(Vec3& min, Vec3& max) const override;
};

class SphereCollider : public Collider {
  BF_COMPONENT(SphereCollider, Collider)
  SphereCollider() = default;
  explicit SphereCollider(float r) : radius(r) {}
  float radius = 0.5f;
  std::optional<float> Raycast(const Ray& worldRay) const override;
  void WorldBounds(Vec3& min, Vec3& max) const override;
};

// A capsule along one local axis (0 x, 1 y, 2 z); height includes the two caps.
class CapsuleCollider : public Collider {
  BF_COMPONENT(CapsuleCollider, Collider)
  CapsuleCollider() = default;
  CapsuleCollider(float r, float h, int axis = 1) : radius(r), height(h), direction(axis) {}
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  std::optional<float> Raycast(const Ray& worldRay) const override;
  void WorldBounds(Vec3& min, Vec3& max) const override;
};

}  // namespace bf
