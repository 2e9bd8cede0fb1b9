/*
 * Stores the velocities and forces game code asks for until the physics world's next step; a
 * kinematic body drops them.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/bullet_world.h"

namespace bf {

Rigidbody::~Rigidbody() {
  if (slot_) slot_->world->Forget(*slot_);
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
  if (isKinematic) return;
  // Velocity() returns the new value at once, before any step.
  velocity_ = velocity;
  velocityWritten_ = true;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
  if (isKinematic) return;
  angularVelocity_ = velocity;
  angularVelocityWritten_ = true;
}

// Calls add up within each mode, whereas a velocity write replaces the one before.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (isKinematic) return;
  (mode == ForceMode::Force ? force_ : impulse_) += force;
}

}  // namespace bf
