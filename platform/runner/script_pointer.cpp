/*
 * Turns script gestures into press, move and release events, keeping the last position so that a
 * release knows where to happen.
 */
#include "platform/runner/script_pointer.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/input/input_state.h"

namespace bf {

void ScriptPointer::Press(const Vec2& at) {
  drag_.reset();
  position_ = at;
  input_.Press(0, at);
}

void ScriptPointer::Move(const Vec2& to) {
  drag_.reset();
  position_ = to;
  input_.Move(0, to);
}

void ScriptPointer::Release() {
  drag_.reset();
  input_.Release(0, position_);
}

void ScriptPointer::Tap(const Vec2& at) {
  Press(at);
  Release();
}

void ScriptPointer::Drag(const Vec2& from, const Vec2& to, double now, double seconds) {
  Press(from);
  // Set after Press, which would clear it.
  drag_ = DragState{from, to, now, seconds};
}

void ScriptPointer::Advance(double now) {
  if (!drag_) return;
  double elapsed = now - drag_->start;
  bool done = elapsed + Clock::kEpsilon >= drag_->seconds;
  // Testing done first keeps a drag of 0 seconds from dividing by zero. One second into a 4 s
  // drag, progress is 0.25.
  float progress = done ? 1.0f : static_cast<float>(std::clamp(elapsed / drag_->seconds, 0.0, 1.0));
  position_ = drag_->from + (drag_->to - drag_->from) * progress;
  input_.Move(0, position_);
  if (done) {
    input_.Release(0, position_);
    drag_.reset();
  }
}

}  // namespace bf
