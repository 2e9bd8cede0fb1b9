/*
 * Compares the scene, mini-game, shown screens and GameManager state with the values kept from the
 * previous call, and restarts a timer on any difference. StuckLine reports the screens the last
 * Stuck call gathered through unowned pointers, so it must run before any of those markers is
 * destroyed.
 */
#include "bot/progress_watch.h"

#include <cstdio>

#include "flow/game_manager.h"
#include "flow/local_gamebase.h"
#include "platform/core/engine.h"
#include "platform/ui/screen_marker.h"

namespace bf {

bool ProgressWatch::Stuck() {
  scratch_.clear();
  engine_.ForEachByType<ScreenMarker>(
      [this](ScreenMarker& marker) { scratch_.push_back(&marker); });
  LocalGamebase* game = engine_.FindByType<LocalGamebase>();
  // Compared before the stored values are overwritten below; a marker list in another order also
  // counts as progress.
  bool moved = engine_.ActiveSceneIndex() != scene_ || game != game_.Get() || scratch_ != shown_;
  scene_ = engine_.ActiveSceneIndex();
  game_ = Ref<LocalGamebase>(game);
  // Swapping lets both vectors keep their storage from frame to frame.
  shown_.swap(scratch_);
  if (const GameManager* gm = GameManager::Instance.Get()) {
    moved = moved || gm->IsCurrentGameStarted != started_ || gm->GameEnded() != ended_ ||
            gm->Money() != money_;
    started_ = gm->IsCurrentGameStarted;
    ended_ = gm->GameEnded();
    money_ = gm->Money();
  }
  double now = engine_.GetClock().UnscaledTime();
  // With the last change at 30 s, the result turns true at 150 s.
  if (moved) lastProgress_ = now;
  return now - lastProgress_ >= kStuckSeconds;
}

std::string ProgressWatch::StuckLine() const {
  int index = engine_.ActiveSceneIndex();
  // The index is checked first, since it may name no scene.
  std::string scene = engine_.Scenes().Contains(index) ? engine_.Scenes().At(index).name : "none";
  std::string screens;
  bool ad = false;
  for (const ScreenMarker* marker : shown_) {
    screens += (screens.empty() ? "" : ", ") + marker->Object().Name();
    ad = ad || marker->Object().Name() == "AdOverlay";
  }
  char head[96];
  std::snprintf(head, sizeof head, "stuck: nothing has progressed for %.0f s, at %.1f s; ",
                kStuckSeconds, engine_.GetClock().UnscaledTime());
  char scale[32];
  std::snprintf(scale, sizeof scale, "%g", engine_.GetClock().TimeScale());
  return head + std::string("scene ") + scene + " (index " + std::to_string(index) +
         "); screens shown: " + (screens.empty() ? "none" : screens) + "; time scale " + scale +
         "; ad overlay " + (ad ? "shown" : "not shown");
}

}  // namespace bf
