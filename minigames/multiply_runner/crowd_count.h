#pragma once

#include "platform/core/behaviour.h"

namespace bf {

class Label;
class MultiplyGame;

// The size of the runner's crowd over the player's head, so that a gate's effect reads at
// once however the followers bunch up behind. Hidden once the player is gone.
class CrowdCount : public Behaviour {
  BF_COMPONENT(CrowdCount, Behaviour)

  Ref<MultiplyGame> game;
  Ref<SceneObject> player;
  Ref<Label> label;

  void OnFrame() override;

 private:
  int shown_ = -1;
};

}  // namespace bf
