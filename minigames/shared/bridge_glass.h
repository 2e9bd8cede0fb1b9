#pragma once

#include <functional>

#include "flow/local_gamebase.h"
#include "platform/core/behaviour.h"

namespace bf {

// A challenge whose player moves onto a pane when a press on it ends (the glass bridge).
class GlassPaneGame : public LocalGamebase {
  BF_COMPONENT(GlassPaneGame, LocalGamebase)

  static Ref<GlassPaneGame> Instance;

  virtual void TryToMoveTo(SceneObject& go) = 0;
};

// A pane of the glass bridge, or any pressable platform that borrows it: when a press that
// began on it ends, it tells its own action (if one is set), then the scene's GlassPaneGame.
class BridgeGlass : public Behaviour {
  BF_COMPONENT(BridgeGlass, Behaviour)

  std::function<void(SceneObject& glass)> OnMouseClick;

  void OnRelease() override;
};

}  // namespace bf
