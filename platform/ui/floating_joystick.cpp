/*
 * Turns touches into a stick reading and moves the ring and knob to match. The readers and OnFrame
 * go through Refresh, which does its work at the first call of a frame and leaves finger, origin
 * and offset in mutable fields for later calls. Those fields are y down; Direction flips them to y
 * up.
 */
#include "platform/ui/floating_joystick.h"

#include "platform/input/input_state.h"
#include "platform/ui/ui_system.h"

namespace bf {

float FloatingJoystick::Horizontal() const {
  return Direction().x;
}

float FloatingJoystick::Vertical() const {
  return Direction().y;
}

Vec2 FloatingJoystick::Direction() const {
  Refresh();
  if (finger_ < 0 || radius <= 0) return {0, 0};
  // With a radius of 140, an offset of (70, -70) reads (0.5, 0.5).
  return Vec2(offset_.x, -offset_.y) / radius;
}

bool FloatingJoystick::IsHeld() const {
  return HeldFinger() >= 0;
}

int FloatingJoystick::HeldFinger() const {
  Refresh();
  return finger_;
}

void FloatingJoystick::Refresh() const {
  int64_t frame = GetClock().FrameCount();
  if (frame == refreshedFrame_) return;
  refreshedFrame_ = frame;
  if (!Object().ActiveInHierarchy()) {
    finger_ = -1;
    return;
  }
  const InputState& input = GetInput();
  if (finger_ >= 0) {
    const Touch* held = nullptr;
    for (const Touch& t : input.Touches())
      if (t.fingerId == finger_) held = &t;
    if (!held || held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled) {
      finger_ = -1;
    } else {
      offset_ = held->position - origin_;
      float length = glm::length(offset_);
      // Shortens the offset but keeps its direction: at radius 140, a finger 280 away has its
      // offset halved.
      if (length > radius) offset_ *= radius / length;
    }
  }
  // A finger let go above falls through to the search, so a touch that began this frame can take
  // over at once.
  if (finger_ >= 0) return;
  for (const Touch& t : input.Touches())
    if (t.phase == TouchPhase::Began && region.Contains(t.position) &&
        !GetUI().IsPointerOverControl(t.fingerId)) {
      finger_ = t.fingerId;
      origin_ = t.position;
      offset_ = Vec2(0, 0);
      return;
    }
}

void FloatingJoystick::OnFrame() {
  Refresh();
  bool held = finger_ >= 0;
  Place(ring.Get(), held, origin_);
  Place(knob.Get(), held, origin_ + offset_);
}

void FloatingJoystick::Place(SceneObject* element, bool shown, const Vec2& screen) const {
  if (!element) return;
  if (element->ActiveSelf() != shown) element->SetActive(shown);
  SceneObject* parent = element->Parent();
  if (!shown || !parent) return;
  // A UI element's centre is its local position from its parent's centre, in the parent's
  // scale.
  Vec2 scale = GetUI().ScaleOf(*parent);
  // The division below needs a nonzero scale; otherwise the element stays where it was.
  if (scale.x == 0 || scale.y == 0) return;
  Vec2 at = (screen - GetUI().RectOf(*parent).center) / scale;
  element->GetTransform().SetLocalPosition(Vec3(at, element->GetTransform().LocalPosition().z));
}

}  // namespace bf
