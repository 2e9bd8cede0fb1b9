#include "ui/scene_fade.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace bf {

void SceneFade::OnFirstFrame() {
  sceneLoadedSubscription_ =
      GetEngine().sceneLoaded.Subscribe(Bound(this, &SceneFade::OnSceneLoaded));
  if (Image* cover = _cover.Get()) cover->enabled = false;
}

void SceneFade::OnDestroy() {
  GetEngine().sceneLoaded.Unsubscribe(sceneLoadedSubscription_);
}

void SceneFade::OnSceneLoaded(int /*index*/) {
  Begin();
}

void SceneFade::Begin() {
  left_ = seconds;
  if (Image* cover = _cover.Get()) {
    cover->enabled = true;
    cover->color.a = 1;
  }
}

void SceneFade::OnFrame() {
  Image* cover = _cover.Get();
  if (!cover || !cover->enabled) return;
  // Real time: an ad's stopped clock or a slowed game does not hold the fade.
  left_ -= GetClock().UnscaledDeltaTime();
  cover->color.a = std::clamp(left_ / seconds, 0.0f, 1.0f);
  if (left_ <= 0) cover->enabled = false;
}

}  // namespace bf
