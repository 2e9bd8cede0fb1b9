#pragma once

#include <array>

#include "platform/core/math.h"
#include "platform/gl/letterbox.h"

namespace bf {

class InputState;

// The page's touches and mouse as the engine's fingers. The first touch down is finger 0, the
// primary pointer, and later ones take fingers 1 and up while it is held; the mouse's main
// button is finger 0 as well, so a desktop browser plays with the mouse as the finger.
// Positions come in CSS pixels of the canvas's box.
class WebInput {
 public:
  static constexpr int kMaxFingers = 10;

  explicit WebInput(InputState& input) : input_(input) {}

  // The canvas's box in CSS pixels.
  void SetBoxSize(int width, int height) { box_ = Letterbox::Fit(width, height); }

  void TouchStart(long identifier, float x, float y);
  void TouchMove(long identifier, float x, float y);
  // Cancelled touches end here too: the game has no other way to let a finger go.
  void TouchEnd(long identifier, float x, float y);

  void MouseDown(float x, float y);
  void MouseMove(float x, float y, bool held);
  void MouseUp(float x, float y);

  // Lets go of every finger (the page lost focus or was hidden).
  void ReleaseAll();

 private:
  // The finger a browser touch is, or -1; with `allocate`, a free one for a new touch.
  int FingerFor(long identifier, bool allocate);
  Vec2 ToCanvas(float x, float y) const { return box_.ToCanvas({x, y}); }

  InputState& input_;
  Letterbox box_ = Letterbox::Fit(540, 960);
  std::array<long, kMaxFingers> touches_{};
  std::array<bool, kMaxFingers> used_{};
  bool mouseDown_ = false;
};

}  // namespace bf
