#pragma once

#include <functional>
#include <string_view>

#include "platform/core/ref.h"

namespace bf {

class Button;
class Engine;
class Label;
class SceneObject;

// What the player sees while a simulated full-screen ad shows: a persistent screen
// "AdOverlay" above everything else, with the ad's format, a countdown and a close button
// "adCloseButton". A tap anywhere else on it is a click on the ad. Built at its first show.
class AdOverlay {
 public:
  AdOverlay(Engine& engine, std::function<void()> onTap, std::function<void()> onClose);
  ~AdOverlay();
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  void Show(std::string_view title, int secondsLeft);
  void SetSecondsLeft(int secondsLeft);
  void Hide();

 private:
  void Build();

  Engine& engine_;
  std::function<void()> onTap_;
  std::function<void()> onClose_;
  Ref<SceneObject> root_;
  Ref<Label> title_;
  Ref<Label> countdown_;
  Ref<Button> background_;
  Ref<Button> close_;
  int secondsLeft_ = -1;
};

}  // namespace bf
