#pragma once

#include "platform/core/behaviour.h"

namespace bf {

class Image;

// Softens every change of scene: the new scene comes up out of black over a moment instead of
// cutting in. The load itself is not held back, so nothing of the game waits for the fade.
class SceneFade : public Behaviour {
  BF_COMPONENT(SceneFade, Behaviour)

  // A screen-wide image over everything but an ad, letting the pointer through.
  Ref<Image> _cover;
  float seconds = 0.3f;

  void OnFirstFrame() override;
  void OnDestroy() override;
  void OnFrame() override;

  // Starts the fade from black, as a new scene does.
  void Begin();

 private:
  void OnSceneLoaded(int index);

  size_t sceneLoadedSubscription_ = 0;
  float left_ = 0;
};

}  // namespace bf
