#pragma once

#include "platform/core/behaviour.h"
#include "platform/ui/ui_rect.h"

namespace bf {

// The on-screen floating stick. A finger that lands inside `region` (and not on a UI control)
// brings it up there: the ring appears under the finger and the knob follows the finger, at
// most `radius` from the ring's centre. It follows that one finger by its id, so the mouse
// (the primary pointer) and any finger of a touch screen drive it alike, and other fingers are
// free for other things. When the finger lifts the stick hides and reads 0.
//
// The readings are worked out once per frame at their first use, so every behaviour reads
// this frame's stick whatever its order relative to the stick's own OnFrame.
class FloatingJoystick : public Behaviour {
  BF_COMPONENT(FloatingJoystick, Behaviour)

  // Where a press brings the stick up, in screen canvas units.
  ScreenRect region;
  // How far the knob travels from the centre, in canvas units: a full push.
  float radius = 140;
  // The look, shown while a finger holds the stick: the ring at the landing point, the knob
  // under the finger. UI elements below the stick's object, so that they hide with it.
  Ref<SceneObject> ring;
  Ref<SceneObject> knob;

  // Right positive, -1 to 1.
  float Horizontal() const;
  // Up positive, -1 to 1.
  float Vertical() const;
  // (Horizontal, Vertical): X right, Y up, at most 1 long.
  Vec2 Direction() const;
  bool IsHeld() const;
  // The finger holding the stick, or -1.
  int HeldFinger() const;

  void OnFrame() override;

 private:
  // Reads this frame's touches, once per frame; a hidden stick lets go.
  void Refresh() const;
  void Place(SceneObject* element, bool shown, const Vec2& screen) const;

  mutable int64_t refreshedFrame_ = -1;
  mutable int finger_ = -1;
  mutable Vec2 origin_{0, 0};
  // The knob's offset from the centre, in canvas units (y down), at most `radius` long.
  mutable Vec2 offset_{0, 0};
};

}  // namespace bf
