#pragma once

#include "platform/core/behaviour.h"

namespace bf {

// The player's run to a point at its own height, over a second. A new run replaces the one
// under way.
class MoveToController : public Behaviour {
  BF_COMPONENT(MoveToController, Behaviour)

  bool isRunning = false;

  void MoveTo(const Vec3& pos);
};

}  // namespace bf
