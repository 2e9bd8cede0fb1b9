#pragma once

#include "platform/core/behaviour.h"

namespace bf {

// Keeps a UI element over a point of the world: every frame its centre moves to the main
// camera's screen point of the target (plus an offset in world units). Hidden points (behind
// the camera) leave it where it was.
class WorldAnchor : public Behaviour {
  BF_COMPONENT(WorldAnchor, Behaviour)

  Ref<SceneObject> target;
  Vec3 worldOffset{0, 0, 0};

  void OnFirstFrame() override { Follow(); }
  void OnFrame() override { Follow(); }
  void Follow();
};

}  // namespace bf
