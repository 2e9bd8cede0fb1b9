#pragma once

#include <optional>

#include "platform/core/math.h"

namespace bf {

class InputState;

// The primary pointer (finger 0) as a script moves it, in canvas units. Feeds raw events to
// the input state, which latches them frame by frame.
class ScriptPointer {
 public:
  explicit ScriptPointer(InputState& input) : input_(input) {}

  // Each of these ends a drag in progress: the script has taken the pointer over.
  void Press(const Vec2& at);
  void Move(const Vec2& to);
  // Ends the press where the pointer is.
  void Release();
  // Press now, release at the same point; the input state spreads the two over two frames.
  void Tap(const Vec2& at);
  // Press at `from` now; then each frame move evenly towards `to`, reaching it and releasing
  // at the first frame at or after `seconds` have passed.
  void Drag(const Vec2& from, const Vec2& to, double now, double seconds);

  // Moves a drag along for the frame at unscaled time `now`. Call once per frame, before the
  // frame's commands.
  void Advance(double now);

 private:
  struct DragState {
    Vec2 from;
    Vec2 to;
    double start;
    double seconds;
  };
  InputState& input_;
  Vec2 position_{0, 0};
  std::optional<DragState> drag_;
};

}  // namespace bf
