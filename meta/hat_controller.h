#pragma once

#include <vector>

#include "platform/core/behaviour.h"

namespace bf {

// Shows one hat on the character of a scene: one hat object per hat id.
class HatController : public Behaviour {
  BF_COMPONENT(HatController, Behaviour)

  std::vector<Ref<SceneObject>> _hats;
  int currentlyActiveHat = -1;

  void ActivateHats(int id);
};

}  // namespace bf
