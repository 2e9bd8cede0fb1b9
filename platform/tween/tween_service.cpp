/*
 * Keeps tweens and delayed calls as entries of one list, in creation order, and hands out handles
 * that refer to them by id. The factory methods go through Add, which appends an entry with the
 * common fields, then fill in the rest on entries_.back(). An ended entry is only marked dead;
 * Settle erases it once busy_ is back at 0, so indices stay valid while callbacks run. IsUsable
 * decides for lookups, kills, pauses and counts alike whether an entry still takes part.
 */
#include "platform/tween/tween_service.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"

namespace bf {

namespace {

bool IsAlive(const Ref<SceneObject>& object) {
  return object && !object->IsBeingDestroyed();
}

}  // namespace

// --- creation ---

TweenService::TweenService(Engine& engine) : clock_(engine.GetClock()) {}

Tween TweenService::Add(Kind kind, SceneObject& target, float duration) {
  Entry e;
  // Ids start at 1, so the id 0 of an empty handle matches no entry, and they rise along the list,
  // as the binary search in IndexOf needs.
  e.id = ++lastId_;
  e.kind = kind;
  e.createdFrame = clock_.FrameCount();
  e.target = target;
  if (kind != Kind::Call && kind != Kind::Value) e.subject = target;
  // A negative duration becomes 0, which Step treats as finished in the update that ends the
  // delay, whatever the loop count.
  e.duration = std::max(0.0f, duration);
  entries_.push_back(std::move(e));
  return Tween(this, lastId_);
}

// The wait is the duration, not the delay, so SetDelay(1) on a call of 2 seconds fires it after 3.
// The call sits in onComplete, so OnComplete on the handle replaces it.
Tween TweenService::DelayedCall(SceneObject& target, float seconds, std::function<void()> call) {
  Tween t = Add(Kind::Call, target, seconds);
  entries_.back().onComplete = std::move(call);
  return t;
}

Tween TweenService::AddMove(Kind kind, SceneObject& object, Vec3 to, float duration) {
  Tween t = Add(kind, object, duration);
  entries_.back().to = Vec4(to, 0);
  return t;
}

Tween TweenService::AddAxisMove(Kind kind, SceneObject& object, int axis, float to,
                                float duration) {
  Tween t = Add(kind, object, duration);
  // The single coordinate travels in to.x whichever the axis; Apply writes it into the current
  // position at this index, so MoveX and MoveY can run on one object together.
  entries_.back().axis = axis;
  entries_.back().to.x = to;
  return t;
}

Tween TweenService::AddRotation(Kind kind, SceneObject& object, Vec3 eulerTo, float duration) {
  Tween t = Add(kind, object, duration);
  entries_.back().toRotation = EulerDegrees(eulerTo);
  return t;
}

Tween TweenService::Move(SceneObject& object, Vec3 to, float duration) {
  return AddMove(Kind::Position, object, to, duration);
}
Tween TweenService::MoveLocal(SceneObject& object, Vec3 to, float duration) {
  return AddMove(Kind::LocalPosition, object, to, duration);
}
Tween TweenService::MoveX(SceneObject& object, float to, float duration) {
  return AddAxisMove(Kind::PositionAxis, object, 0, to, duration);
}
Tween TweenService::MoveY(SceneObject& object, float to, float duration) {
  return AddAxisMove(Kind::PositionAxis, object, 1, to, duration);
}
Tween TweenService::MoveZ(SceneObject& object, float to, float duration) {
  return AddAxisMove(Kind::PositionAxis, object, 2, to, duration);
}
Tween TweenService::MoveLocalX(SceneObject& object, float to, float duration) {
  return AddAxisMove(Kind::LocalPositionAxis, object, 0, to, duration);
}
Tween TweenService::MoveLocalY(SceneObject& object, float to, float duration) {
  return AddAxisMove(Kind::LocalPositionAxis, object, 1, to, duration);
}
Tween TweenService::MoveLocalZ(SceneObject& object, float to, float duration) {
  return AddAxisMove(Kind::LocalPositionAxis, object, 2, to, duration);
}

Tween TweenService::Rotate(SceneObject& object, Vec3 eulerTo, float duration) {
  return AddRotation(Kind::Rotation, object, eulerTo, duration);
}
Tween TweenService::RotateLocal(SceneObject& object, Vec3 eulerTo, float duration) {
  return AddRotation(Kind::LocalRotation, object, eulerTo, duration);
}

Tween TweenService::TurnBy(SceneObject& object, Vec3 axisLocal, float degrees, float duration) {
  Tween t = Add(Kind::TurnBy, object, duration);
  // The axis needs a length above 0 to be normalized. The angle goes in w: for 360 degrees, an
  // update from eased position 0.25 to 0.5 turns 90.
  entries_.back().to = Vec4(glm::normalize(axisLocal), degrees);
  return t;
}

Tween TweenService::Scale(SceneObject& object, Vec3 to, float duration) {
  return AddMove(Kind::Scale, object, to, duration);
}

Tween TweenService::MaterialColor(SceneObject& owner, Material& material, Color to,
                                  float duration) {
  Tween t = Add(Kind::MaterialColor, owner, duration);
  entries_.back().material = &material;
  entries_.back().to = ToVec4(to);
  return t;
}

Tween TweenService::ImageColor(Image& image, Color to, float duration) {
  Tween t = Add(Kind::ImageColor, image.Object(), duration);
  entries_.back().image = image;
  entries_.back().to = ToVec4(to);
  return t;
}

Tween TweenService::Fill(Image& image, float to, float duration) {
  Tween t = Add(Kind::Fill, image.Object(), duration);
  entries_.back().image = image;
  entries_.back().to.x = to;
  return t;
}

Tween TweenService::Value(SceneObject& target, float from, float to, float duration,
                          std::function<void(float value)> onValue) {
  Tween t = Add(Kind::Value, target, duration);
  Entry& e = entries_.back();
  e.from.x = from;
  e.to.x = to;
  e.onValue = std::move(onValue);
  return t;
}

// --- management ---

size_t TweenService::IndexOf(uint64_t id) const {
  // Ids grow with creation order, which the list keeps.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, uint64_t key) { return e.id < key; });
  if (it == entries_.end() || it->id != id || !IsUsable(*it)) return entries_.size();
  return static_cast<size_t>(it - entries_.begin());
}

TweenService::Entry* TweenService::FindLive(uint64_t id) {
  size_t index = IndexOf(id);
  // The pointer holds only until the list next grows or is settled, so callers use it at once.
  return index < entries_.size() ? &entries_[index] : nullptr;
}

bool TweenService::IsUsable(const Entry& e) const {
  if (e.dead || !IsAlive(e.target)) return false;
  switch (e.kind) {
    case Kind::Call:
    case Kind::Value:
      return true;
    case Kind::ImageColor:
    case Kind::Fill:
      // The image can go while its object lives on, so both are asked.
      return e.image && IsAlive(e.subject);
    default:
      return IsAlive(e.subject);
  }
}

void TweenService::Kill(uint64_t id, bool complete) {
  size_t index = IndexOf(id);
  if (index == entries_.size()) return;
  if (complete) {
    // Holds off the Settle of any kill made inside the callbacks, which would shift the index
    // Complete is still using.
    ++busy_;
    Complete(index);
    --busy_;
  } else {
    entries_[index].dead = true;
  }
  Settle();
}

void TweenService::Kill(SceneObject& target, bool complete) {
  ++busy_;
  // Tweens made by completion callbacks are appended past `count` and live on.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (!IsUsable(e) || e.target.Get() != &target) continue;
    if (complete)
      Complete(i);
    else
      e.dead = true;
  }
  --busy_;
  Settle();
}

void TweenService::Pause(SceneObject& target) {
  // Advance skips a paused entry whole, so a delay still running stops too.
  for (auto& e : entries_)
    if (IsUsable(e) && e.target.Get() == &target) e.paused = true;
}

void TweenService::Resume(SceneObject& target) {
  for (auto& e : entries_)
    if (IsUsable(e) && e.target.Get() == &target) e.paused = false;
}

bool TweenService::IsAnyPaused(SceneObject& target) const {
  for (auto& e : entries_)
    if (e.paused && IsUsable(e) && e.target.Get() == &target) return true;
  return false;
}

void TweenService::KillAll() {
  // Marked rather than cleared, since a callback may call this while Advance is walking the list.
  for (auto& e : entries_)
    e.dead = true;
  Settle();
}

size_t TweenService::ActiveCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [this](const Entry& e) { return IsUsable(e); }));
}

void TweenService::Settle() {
  // A count, not a flag: a completing Kill inside a callback of Advance takes busy_ from 1 to 2
  // and back to 1, so the sweep waits for Advance. Erasing keeps the order IndexOf relies on.
  if (busy_ > 0) return;
  std::erase_if(entries_, [this](const Entry& e) { return !IsUsable(e); });
}
}  // namespace bf
