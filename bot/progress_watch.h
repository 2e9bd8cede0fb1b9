#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace bf {

class Engine;
class LocalGamebase;
class ScreenMarker;

// Tells a game that has stopped moving: progress is a scene load, a screen shown or hidden, a
// challenge started or ended, or a change of money. Time is the run's unscaled clock, so that
// an ad that never ends or a time scale left at 0 counts as standing still too.
class ProgressWatch {
 public:
  static constexpr double kStuckSeconds = 120;

  explicit ProgressWatch(Engine& engine) : engine_(engine) {}

  // Call after every frame: true once nothing has progressed for kStuckSeconds.
  bool Stuck();
  // Where the game stands, in one line: the scene, the screens shown, the time scale, the ad.
  std::string StuckLine() const;

 private:
  Engine& engine_;
  // A scene load shows as another scene, or as the same scene's new mini-game.
  int scene_ = -1;
  Ref<LocalGamebase> game_;
  std::vector<const ScreenMarker*> shown_;
  std::vector<const ScreenMarker*> scratch_;
  bool started_ = false;
  bool ended_ = false;
  double money_ = 0;
  double lastProgress_ = 0;
};

}  // namespace bf
