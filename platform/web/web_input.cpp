#include "platform/web/web_input.h"

#include "platform/input/input_state.h"

namespace bf {

int WebInput::FingerFor(long identifier, bool allocate) {
  for (int i = 0; i < kMaxFingers; ++i)
    if (used_[static_cast<size_t>(i)] && touches_[static_cast<size_t>(i)] == identifier) return i;
  if (!allocate) return -1;
  // The mouse holds finger 0 while its button is down.
  for (int i = mouseDown_ ? 1 : 0; i < kMaxFingers; ++i)
    if (!used_[static_cast<size_t>(i)]) {
      used_[static_cast<size_t>(i)] = true;
      touches_[static_cast<size_t>(i)] = identifier;
      return i;
    }
  return -1;
}

void WebInput::TouchStart(long identifier, float x, float y) {
  // More fingers than slots: the extra ones are not followed.
  int finger = FingerFor(identifier, true);
  if (finger >= 0) input_.Press(finger, ToCanvas(x, y));
}

void WebInput::TouchMove(long identifier, float x, float y) {
  int finger = FingerFor(identifier, false);
  if (finger >= 0) input_.Move(finger, ToCanvas(x, y));
}

void WebInput::TouchEnd(long identifier, float x, float y) {
  int finger = FingerFor(identifier, false);
  if (finger < 0) return;
  input_.Release(finger, ToCanvas(x, y));
  used_[static_cast<size_t>(finger)] = false;
}

void WebInput::MouseDown(float x, float y) {
  if (mouseDown_ || used_[0]) return;
  mouseDown_ = true;
  input_.Press(0, ToCanvas(x, y));
}

void WebInput::MouseMove(float x, float y, bool held) {
  // With no button held the mouse still moves the pointer and the motion axes, as in the window.
  if (held && !mouseDown_) return;
  if (!used_[0]) input_.Move(0, ToCanvas(x, y));
}

void WebInput::MouseUp(float x, float y) {
  if (!mouseDown_) return;
  mouseDown_ = false;
  input_.Release(0, ToCanvas(x, y));
}

void WebInput::ReleaseAll() {
  used_.fill(false);
  mouseDown_ = false;
}

}  // namespace bf
