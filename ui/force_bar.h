#pragma once

#include <functional>

#include "platform/core/behaviour.h"

namespace bf {

// A HUD gauge whose arrow swings between -60 and +60 degrees until a tap stops it; the stop
// reports whether the bar value lay in the good zone. The value climbs from 0 to 60 over every
// sweep, whichever way the arrow moves. The bar hides its own object at every stop; the caller
// shows it before each start.
class ForceBar : public Behaviour {
  BF_COMPONENT(ForceBar, Behaviour)

  // The arrow's two ends, in degrees either side of 0; the bar value runs from 0 to this too.
  static constexpr float kEndAngle = 60.0f;

  // The good zone of the bar value: x the lower bound, y the upper bound, both included.
  Vec2 goodZRotation{0, 0};
  // The needle, turned about its z axis.
  Ref<SceneObject> _arrow;
  bool isBarRunning = false;
  float currentValue = 0;
  // Sign of the sweep under way or of the next one; 0 until the first start.
  int direction = 0;
  std::function<void(bool)> _onBarStop;

  // Starts sweeping unless a sweep is under way (the new callback is then dropped). The
  // callback must not start the bar again: the stop hides the bar after it returns.
  void StartBar(std::function<void(bool)> OnBarStop);
  void StopAndGetValue();
  // Flips the direction and sets the arrow to the end the sweep was heading for.
  void ResetBar();

  // A press stops the sweep while a challenge runs.
  void OnFrame() override;
};

}  // namespace bf
