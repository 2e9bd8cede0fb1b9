#include "platform/input/input_state.h"

namespace bf {

InputState::InputState() {
  queue_.reserve(64);
  carried_.reserve(64);
  fingers_.reserve(10);
  touches_.reserve(10);
}

void InputState::Press(int fingerId, const Vec2& p) {
  queue_.push_back({Kind::Press, fingerId, p});
}
void InputState::Move(int fingerId, const Vec2& p) {
  queue_.push_back({Kind::Move, fingerId, p});
}
void InputState::Release(int fingerId, const Vec2& p) {
  queue_.push_back({Kind::Release, fingerId, p});
}
void InputState::CancelAll() {
  for (auto& f : fingers_)
    if (f.down) queue_.push_back({Kind::Cancel, f.id, f.position});
}

InputState::Finger& InputState::FingerState(int id) {
  for (auto& f : fingers_)
    if (f.id == id) return f;
  fingers_.push_back({});
  fingers_.back().id = id;
  return fingers_.back();
}

void InputState::Latch() {
  for (auto& f : fingers_) {
    // Lifted last frame: its last frame under the cover has been hidden.
    if (f.covered && !f.down) f.covered = false;
    f.latchedPosition = f.position;
    f.began = f.ended = f.cancelled = f.transitioned = f.blocked = false;
  }
  carried_.clear();
  for (const RawEvent& e : queue_) {
    Finger& f = FingerState(e.fingerId);
    bool isTransition = e.kind != Kind::Move;
    if (f.blocked || (isTransition && f.transitioned)) {
      // Keep this finger's events in order for the next frame.
      f.blocked = true;
      carried_.push_back(e);
      continue;
    }
    switch (e.kind) {
      case Kind::Press:
        if (f.down) break;
        f.down = true;
        f.began = true;
        f.latchedPosition = e.position;
        f.transitioned = true;
        break;
      case Kind::Release:
      case Kind::Cancel:
        if (!f.down) break;
        f.down = false;
        f.ended = true;
        f.cancelled = e.kind == Kind::Cancel;
        f.transitioned = true;
        break;
      case Kind::Move:
        break;
    }
    f.position = e.position;
  }
  std::swap(queue_, carried_);

  touches_.clear();
  for (const Finger& f : fingers_) {
    if (!f.down && !f.ended) continue;
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaPosition = f.began ? Vec2(0) : f.position - f.latchedPosition;
    if (f.began)
      t.phase = TouchPhase::Began;
    else if (f.ended)
      t.phase = f.cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
    else if (t.deltaPosition != Vec2(0))
      t.phase = TouchPhase::Moved;
    else
      t.phase = TouchPhase::Stationary;
    touches_.push_back(t);
  }
  LatchPrimary(false);
}

void InputState::HideCoveredFingers() {
  bool any = false;
  for (Finger& f : fingers_) {
    if (covered_ && (f.down || f.ended)) f.covered = true;
    any |= f.covered;
  }
  if (!any) return;
  std::erase_if(touches_, [this](const Touch& t) {
    for (const Finger& f : fingers_)
      if (f.id == t.fingerId) return f.covered;
    return false;
  });
  LatchPrimary(true);
}

void InputState::LatchPrimary(bool hideCovered) {
  Finger& primary = FingerState(0);
  if (hideCovered && primary.covered) {
    primaryDown_ = primaryUp_ = primaryHeld_ = false;
    primaryDelta_ = Vec2(0);
    return;
  }
  primaryDown_ = primary.began;
  primaryUp_ = primary.ended;
  primaryHeld_ = primary.down;
  primaryDelta_ = primary.began ? Vec2(0) : primary.position - primary.latchedPosition;
  primaryPosition_ = primary.position;
}

float InputState::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return primaryDelta_.x * kAxisScale;
  if (name == "Mouse Y") return -primaryDelta_.y * kAxisScale;
  return 0.0f;
}

}  // namespace bf
