/*
 * Buffers raw pointer events and, once per frame, replays them onto per-finger records, from which
 * the touch list and the primary pointer's state are rebuilt. Latch has to run first in a frame,
 * because it resets the per-frame flags that HideCoveredFingers reads. The UI reads the result in
 * between; the second call then rewrites the same touches and primary fields for the game.
 */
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
// Only queues the cancels, so held fingers still read as down until the next Latch.
void InputState::CancelAll() {
  for (auto& f : fingers_)
    if (f.down) queue_.push_back({Kind::Cancel, f.id, f.position});
}

// Adds a record for an unknown id, which may move the vector's storage, so a reference from an
// earlier call must not be kept across this one.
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
    f.began = f.ended = f.cancelled = f.transitioned = f.blocked = f.releasedByCover = false;
  }
  carried_.clear();
  for (const RawEvent& e : queue_) {
    Finger& f = FingerState(e.fingerId);
    bool isTransition = e.kind != Kind::Move;
    // Press, Move, Release, Press in one queue takes three frames: the first Latch applies the
    // press and move, the second the release, the third the last press. Once blocked, even moves
    // wait, or the finger would jump ahead of its own release.
    if (f.blocked || (isTransition && f.transitioned)) {
      // Keep this finger's events in order for the next frame.
      f.blocked = true;
      carried_.push_back(e);
      continue;
    }
    switch (e.kind) {
      case Kind::Press:
        // A repeated press changes no state and uses up no transition, but its position is still
        // taken below.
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
  // Carried events go ahead of whatever arrives before the next Latch, which keeps their order.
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

void InputState::SetCovered(Cover cover, bool covered) {
  const auto bit = static_cast<unsigned>(cover);
  covers_ = covered ? covers_ | bit : covers_ & ~bit;
}

void InputState::HideCoveredFingers() {
  bool any = false;
  for (Finger& f : fingers_) {
    if (covers_ != 0 && !f.covered && (f.down || f.ended)) {
      f.covered = true;
      // A press that begins under the cover is the cover's; one the game already had ends
      // for it now, as a lift would, so that nothing of the game stays held under the cover.
      f.releasedByCover = !f.began;
    }
    any |= f.covered;
  }
  if (!any) return;
  auto fingerOf = [this](const Touch& t) -> const Finger& {
    for (const Finger& f : fingers_)
      if (f.id == t.fingerId) return f;
    return fingers_.front();  // every touch comes from a finger
  };
  for (Touch& t : touches_) {
    const Finger& f = fingerOf(t);
    if (!f.releasedByCover) continue;
    t.phase = f.cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
    t.deltaPosition = Vec2(0);
  }
  // A finger released by the cover stays one frame as ended; the next Latch clears that flag but
  // not covered, so from then on it is dropped here.
  std::erase_if(touches_, [&](const Touch& t) {
    const Finger& f = fingerOf(t);
    return f.covered && !f.releasedByCover;
  });
  LatchPrimary(true);
}

void InputState::LatchPrimary(bool hideCovered) {
  Finger& primary = FingerState(0);
  // Tested before covered, since a released finger has both flags set. Neither branch touches
  // primaryPosition_, which keeps the value from Latch.
  if (hideCovered && primary.releasedByCover) {
    primaryDown_ = primaryHeld_ = false;
    primaryUp_ = primaryCancelled_ = true;
    primaryDelta_ = Vec2(0);
    return;
  }
  if (hideCovered && primary.covered) {
    primaryDown_ = primaryUp_ = primaryHeld_ = primaryCancelled_ = false;
    primaryDelta_ = Vec2(0);
    return;
  }
  primaryDown_ = primary.began;
  primaryUp_ = primary.ended;
  primaryCancelled_ = primary.cancelled;
  primaryHeld_ = primary.down;
  primaryDelta_ = primary.began ? Vec2(0) : primary.position - primary.latchedPosition;
  primaryPosition_ = primary.position;
}

float InputState::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return primaryDelta_.x * kAxisScale;
  // Canvas y runs down, hence the sign: 20 units upwards is a delta of -20 and reads as 1.0.
  if (name == "Mouse Y") return -primaryDelta_.y * kAxisScale;
  return 0.0f;
}

}  // namespace bf
