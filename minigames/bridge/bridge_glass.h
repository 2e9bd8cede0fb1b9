#pragma once

#include <functional>

#include "platform/core/behaviour.h"

namespace bf {

// A pane of the glass bridge, or any pressable platform that borrows it: when a press that
// began on it ends, it tells its own action (if one is set), then the scene's bridge game.
class BridgeGlass : public Behaviour {
  BF_COMPONENT(BridgeGlass, Behaviour)

  std::function<void(SceneObject& glass)> OnMouseClick;

  void OnRelease() override;
};

}  // namespace bf
