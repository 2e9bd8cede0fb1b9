#pragma once

#include "platform/core/behaviour.h"

namespace bf {

// Keeps a UI element over a point of the world: every frame its centre moves to the main
// camera's screen point of the target (plus an offset in world units). Hidden points (behind
// the camera) leave it where it was. With a `maxDistance`, the element's graphic is not drawn
// while the point is further than that from the camera, so far-off labels do not crowd the
// horizon.
class WorldAnchor : public Behaviour {
  BF_COMPONENT(WorldAnchor, Behaviour)

  Ref<SceneObject> target;
  Vec3 worldOffset{0, 0, 0};
  // 0: shown at any distance.
  float maxDistance = 0;

  void OnFirstFrame() override { Follow(); }
  void OnFrame() override { Follow(); }
  void Follow();

 private:
  void ShowAtDistance(float distance);
  bool hiddenByDistance_ = false;
};

}  // namespace bf
