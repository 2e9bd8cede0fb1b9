/*
 * Turns SDL mouse and touch events into presses, moves and releases of numbered fingers on the
 * input state. Every position passes through the letterbox fitted by the last window size, and a
 * touch keeps one slot from finger down to finger up.
 */
#include "platform/desktop/window_input.h"

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include "platform/input/input_state.h"

namespace bf {

void WindowInput::SetWindowSize(int width, int height) {
  width_ = width;
  height_ = height;
  box_ = Letterbox::Fit(width, height);
}

int WindowInput::FingerFor(SDL_FingerID id, bool allocate) {
  for (int i = 0; i < kMaxTouches; ++i)
    if (used_[static_cast<size_t>(i)] && touches_[static_cast<size_t>(i)] == id) return i + 1;
  // Motion or an up event for a finger without a slot must not claim one; Handle drops it on -1.
  if (!allocate) return -1;
  for (int i = 0; i < kMaxTouches; ++i)
    if (!used_[static_cast<size_t>(i)]) {
      used_[static_cast<size_t>(i)] = true;
      touches_[static_cast<size_t>(i)] = id;
      // Slot 0 is finger 1, since finger 0 is the mouse.
      return i + 1;
    }
  return -1;
}

bool WindowInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return true;
      Vec2 at = FromWindow(static_cast<float>(b.x), static_cast<float>(b.y));
      if (event.type == SDL_MOUSEBUTTONDOWN)
        input_.Press(0, at);
      else
        input_.Release(0, at);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        input_.Move(
            0, FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      int finger = FingerFor(f.fingerId, event.type == SDL_FINGERDOWN);
      // More fingers than slots: the extra ones are not followed.
      if (finger < 0) return true;
      // SDL gives touches as fractions of the window, so 0.5 across a width of 540 is 270 before
      // the letterbox.
      Vec2 at = FromWindow(f.x * static_cast<float>(width_), f.y * static_cast<float>(height_));
      if (event.type == SDL_FINGERDOWN) {
        input_.Press(finger, at);
      } else if (event.type == SDL_FINGERMOTION) {
        input_.Move(finger, at);
      } else {
        input_.Release(finger, at);
        used_[static_cast<size_t>(finger - 1)] = false;
      }
      return true;
    }
    default:
      return false;
  }
}

void WindowInput::ReleaseTouches() {
  // A finger still held down now has no slot, so its later events are dropped until it comes down
  // again.
  used_.fill(false);
}

}  // namespace bf
