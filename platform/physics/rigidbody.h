#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace bf {

namespace physics_detail {
struct BodySlot;
}

enum class ForceMode {
  Force,    // a continuous force over the next physics step: velocity += force × step / mass
  Impulse,  // a kick at the next physics step: velocity += impulse / mass
};

// A physics body on a scene object; its shape is the solid colliders on its object and on
// those children that have no body of their own. A dynamic body falls, is pushed and rolls,
// and writes its pose back to its object after every step; a kinematic body goes where its
// object is put (by game code, a tween or MovePosition) and pushes dynamic bodies out of its
// way. The fields may change at any time (a body kinematic until something lets it fall);
// the world takes them up at its next step.
class Rigidbody : public Component {
  BF_COMPONENT(Rigidbody, Component)
  Rigidbody() = default;
  ~Rigidbody() override;
  float mass = 1;
  bool useGravity = true;
  bool isKinematic = false;
  // Velocity is divided by (1 + drag × step) every step; angular velocity likewise.
  float drag = 0;
  float angularDrag = 0.05f;

  // World units per second. A kinematic body reads zero and ignores writes.
  const Vec3& Velocity() const { return velocity_; }
  void SetVelocity(const Vec3& velocity);
  // Radians per second about world axes.
  void SetAngularVelocity(const Vec3& velocity);
  // Ignored by kinematic bodies.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // The object goes to `position` (world) at the next physics step.
  void MovePosition(const Vec3& position) { moveTarget_ = position; }

 private:
  friend class BulletWorld;
  physics_detail::BodySlot* slot_ = nullptr;
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  bool velocityWritten_ = false;
  bool angularVelocityWritten_ = false;
  Vec3 force_{0, 0, 0};
  Vec3 impulse_{0, 0, 0};
  std::optional<Vec3> moveTarget_;
};

}  // namespace bf
