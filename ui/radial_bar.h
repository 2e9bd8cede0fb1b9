#pragma once

#include <functional>

#include "platform/core/behaviour.h"

namespace bf {

class Image;

// A HUD timer: a radial fill that runs from empty to full in a given time, green, then yellow
// past half, then red past 0.7, with haptic pulses to match. A fill that completes calls its
// failure callback and leaves the bar spent (still running, hidden) until it is cancelled.
class RadialBar : public Behaviour {
  BF_COMPONENT(RadialBar, Behaviour)

  static constexpr Color kGreen{0, 1, 0, 1};
  static constexpr Color kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
  static constexpr Color kRed{1, 0, 0, 1};

  // The radial fill; the tweens that drive it belong to its object.
  Ref<Image> _fillImage;
  // The visible part of the bar, shown while it runs.
  Ref<SceneObject> _child;
  std::function<void()> _onFail;
  // True from a start until a cancel, also once the fill has completed.
  bool isBarRunning = false;

  // Ignored while the bar runs (or is spent).
  void StartRadialBar(std::function<void()> onFail, float timeToDoIt);
  // Stops the fill without reporting and hides the bar; always allowed.
  void CancelBar();

 private:
  void ShowFill(float value);
  void Filled();
  void ShowChild(bool shown);
};

}  // namespace bf
