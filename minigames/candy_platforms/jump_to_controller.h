#pragma once

#include "platform/core/behaviour.h"

namespace bf {

// The player's jump onto a point: half a second of take-off, then three quarters of a second
// in a straight line (the height is the animation's). A jump asked for in the air is ignored.
class JumpToController : public Behaviour {
  BF_COMPONENT(JumpToController, Behaviour)

  bool isJumping = false;

  void JumpTo(const Vec3& pos);
};

}  // namespace bf
