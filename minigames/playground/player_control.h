#pragma once

#include "platform/core/behaviour.h"

namespace bf {

class Animator;
class CharacterMover;
class FloatingJoystick;

// Walks a character with the floating stick: it turns to where the stick points, on the
// ground plane whatever the camera does, and walks forward at a constant speed while the stick
// is pushed off both axes. No gravity, no jump.
class PlayerControl : public Behaviour {
  BF_COMPONENT(PlayerControl, Behaviour)

  Ref<FloatingJoystick> floatingJoystick;
  Ref<CharacterMover> charController;
  // Carries the bool "running".
  Ref<Animator> animator;
  // World units per second, however far the stick is pushed.
  float playerSpeed = 2;
  // The stick is off-centre; mirrors "running".
  bool IsWalking = false;

  // The yaw (degrees) that faces a stick direction: up +z (0), right +x (90), left -x (-90),
  // down -z (-180).
  static float YawOf(const Vec2& direction);

  void OnFrame() override;
};

}  // namespace bf
