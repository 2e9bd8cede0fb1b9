#pragma once

#include <SDL2/SDL_events.h>

#include <array>

#include "platform/gl/letterbox.h"

namespace bf {

class InputState;

// Turns the window's pointer events into the engine's raw input: the left mouse button is
// finger 0 (the primary pointer), and so is mouse motion with no button held, which moves the
// pointer and the motion axes; real touches are fingers 1 and up. The mouse events SDL makes
// up from touches are dropped, since the touches themselves arrive.
class WindowInput {
 public:
  static constexpr int kMaxTouches = 10;

  explicit WindowInput(InputState& input) : input_(input) {}

  // The window's size in the units of its events, for the letterbox.
  void SetWindowSize(int width, int height);
  // True when the event was a pointer event (taken or dropped).
  bool Handle(const SDL_Event& event);
  // Lets go of every touch (the window lost focus).
  void ReleaseTouches();

 private:
  int FingerFor(SDL_FingerID id, bool allocate);
  Vec2 FromWindow(float x, float y) const { return box_.ToCanvas({x, y}); }

  InputState& input_;
  Letterbox box_ = Letterbox::Fit(540, 960);
  int width_ = 540;
  int height_ = 960;
  // The SDL finger behind each of fingers 1 …; 0 when the slot is free.
  std::array<SDL_FingerID, kMaxTouches> touches_{};
  std::array<bool, kMaxTouches> used_{};
};

}  // namespace bf
