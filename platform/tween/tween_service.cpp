#include "platform/tween/tween_service.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/material.h"
#include "platform/ui/image.h"

namespace bf {

namespace {

// The frame deltas arrive as floats, whose rounding adds up over long tweens; the tolerance
// grows with the duration so that n steps of d / n always reach d on the n-th step.
bool Reached(double elapsed, float duration) {
  return elapsed + Clock::kEpsilon * std::max(1.0f, duration) >= duration;
}

// The end value exactly at the end, not start + (end − start), which may round off it.
template <class T>
T Mix(const T& from, const T& to, float position) {
  return position == 1.0f ? to : from + (to - from) * position;
}

Quat Slerp(const Quat& from, const Quat& to, float position) {
  // glm's slerp takes the shorter arc.
  return position == 1.0f ? to : glm::slerp(from, to, position);
}

Vec4 ToVec4(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}
Color ToColor(const Vec4& v) {
  return {v.x, v.y, v.z, v.w};
}

bool IsAlive(const Ref<SceneObject>& object) {
  return object && !object->IsBeingDestroyed();
}

}  // namespace

// --- the handle ---

Tween& Tween::SetDelay(float seconds) {
  if (auto* e = service_ ? service_->FindLive(id_) : nullptr) e->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* e = service_ ? service_->FindLive(id_) : nullptr) e->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto* e = service_ ? service_->FindLive(id_) : nullptr) {
    e->loops = count == -1 ? -1 : std::max(1, count);
    e->loopType = type;
  }
  return *this;
}

Tween& Tween::OnStep(std::function<void(float progress)> onStep) {
  if (auto* e = service_ ? service_->FindLive(id_) : nullptr) e->onStep = std::move(onStep);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> onComplete) {
  if (auto* e = service_ ? service_->FindLive(id_) : nullptr) e->onComplete = std::move(onComplete);
  return *this;
}

Tween& Tween::SetTarget(SceneObject& target) {
  if (auto* e = service_ ? service_->FindLive(id_) : nullptr) e->target = target;
  return *this;
}

void Tween::Kill(bool complete) {
  if (service_) service_->Kill(id_, complete);
}

bool Tween::IsActive() const {
  return service_ && service_->FindLive(id_);
}

bool Tween::IsPlaying() const {
  auto* e = service_ ? service_->FindLive(id_) : nullptr;
  return e && !e->paused;
}

float Tween::Elapsed() const {
  auto* e = service_ ? service_->FindLive(id_) : nullptr;
  if (!e || !e->started) return 0;
  return static_cast<float>(e->loopIndex * static_cast<double>(e->duration) + e->elapsed);
}

// --- creation ---

TweenService::TweenService(Engine& engine) : clock_(engine.GetClock()) {}

Tween TweenService::Add(Kind kind, SceneObject& target, float duration) {
  Entry e;
  e.id = ++lastId_;
  e.kind = kind;
  e.createdFrame = clock_.FrameCount();
  e.target = target;
  if (kind != Kind::Call && kind != Kind::Value) e.subject = target;
  e.duration = std::max(0.0f, duration);
  entries_.push_back(std::move(e));
  return Tween(this, lastId_);
}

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
      return e.image && IsAlive(e.subject);
    default:
      return IsAlive(e.subject);
  }
}

void TweenService::Kill(uint64_t id, bool complete) {
  size_t index = IndexOf(id);
  if (index == entries_.size()) return;
  if (complete) {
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
  for (auto& e : entries_)
    e.dead = true;
  Settle();
}

size_t TweenService::ActiveCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [this](const Entry& e) { return IsUsable(e); }));
}

void TweenService::Settle() {
  if (busy_ > 0) return;
  std::erase_if(entries_, [this](const Entry& e) { return !IsUsable(e); });
}

// --- the frame ---

void TweenService::Advance(float scaledDelta) {
  ++busy_;
  // Tweens made in this frame, before this update or by its callbacks, wait for the next one,
  // so that their time starts with the frame after the one they were made in.
  int64_t frame = clock_.FrameCount();
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!IsUsable(e) || e.paused || e.createdFrame == frame) continue;
    Step(i, scaledDelta);
  }
  --busy_;
  Settle();
}

void TweenService::Step(size_t index, float delta) {
  Entry& e = entries_[index];
  if (!e.started) {
    e.waited += delta;
    if (!Reached(e.waited, e.delay)) return;
    e.started = true;
    e.elapsed = std::max(0.0, e.waited - e.delay);
    ReadStart(e);
  } else {
    e.elapsed += delta;
  }
  bool finished = e.duration <= 0;
  while (!finished && Reached(e.elapsed, e.duration)) {
    if (e.loops != -1 && e.loopIndex + 1 >= e.loops) {
      finished = true;
    } else {
      // The overshoot carries into the next loop, so endless loops keep their rhythm.
      e.elapsed = std::max(0.0, e.elapsed - e.duration);
      ++e.loopIndex;
    }
  }
  float progress =
      finished ? 1.0f : std::clamp(static_cast<float>(e.elapsed / e.duration), 0.0f, 1.0f);
  Update(index, progress, finished);
}

void TweenService::Complete(size_t index) {
  Entry& e = entries_[index];
  if (!e.started) {
    e.started = true;
    ReadStart(e);
  }
  // An endless tween ends with the loop under way.
  if (e.loops != -1) e.loopIndex = e.loops - 1;
  e.elapsed = e.duration;
  Update(index, 1.0f, true);
}

void TweenService::Update(size_t index, float progress, bool finished) {
  const Entry& e = entries_[index];
  bool backward = e.loopType == LoopType::Yoyo && e.loopIndex % 2 == 1;
  Apply(index, Evaluate(e.ease, backward ? 1.0f - progress : progress));
  if (!IsUsable(entries_[index])) return;
  Call(index, &Entry::onStep, progress);
  if (!finished || !IsUsable(entries_[index])) return;
  entries_[index].dead = true;
  Call(index, &Entry::onComplete);
}

void TweenService::ReadStart(Entry& e) {
  if (e.kind == Kind::Call || e.kind == Kind::Value) return;
  Transform& t = e.subject->GetTransform();
  switch (e.kind) {
    case Kind::Position:
      e.from = Vec4(t.Position(), 0);
      break;
    case Kind::LocalPosition:
      e.from = Vec4(t.LocalPosition(), 0);
      break;
    case Kind::PositionAxis:
      e.from.x = t.Position()[e.axis];
      break;
    case Kind::LocalPositionAxis:
      e.from.x = t.LocalPosition()[e.axis];
      break;
    case Kind::Rotation:
      e.fromRotation = t.Rotation();
      break;
    case Kind::LocalRotation:
      e.fromRotation = t.LocalRotation();
      break;
    case Kind::Scale:
      e.from = Vec4(t.LocalScale(), 0);
      break;
    case Kind::MaterialColor:
      e.from = ToVec4(e.material->color);
      break;
    case Kind::ImageColor:
      e.from = ToVec4(e.image->color);
      break;
    case Kind::Fill:
      e.from.x = e.image->fillAmount;
      break;
    default:
      // A relative turn starts from wherever the object stands at each step.
      break;
  }
}

void TweenService::Apply(size_t index, float position) {
  Entry& e = entries_[index];
  if (e.kind == Kind::Call) return;
  if (e.kind == Kind::Value) {
    Call(index, &Entry::onValue, Mix(e.from.x, e.to.x, position));
    return;
  }
  Transform& t = e.subject->GetTransform();
  switch (e.kind) {
    case Kind::Position:
      t.SetPosition(Vec3(Mix(e.from, e.to, position)));
      break;
    case Kind::LocalPosition:
      t.SetLocalPosition(Vec3(Mix(e.from, e.to, position)));
      break;
    case Kind::PositionAxis: {
      Vec3 p = t.Position();
      p[e.axis] = Mix(e.from.x, e.to.x, position);
      t.SetPosition(p);
      break;
    }
    case Kind::LocalPositionAxis: {
      Vec3 p = t.LocalPosition();
      p[e.axis] = Mix(e.from.x, e.to.x, position);
      t.SetLocalPosition(p);
      break;
    }
    case Kind::Rotation:
      t.SetRotation(Slerp(e.fromRotation, e.toRotation, position));
      break;
    case Kind::LocalRotation:
      t.SetLocalRotation(Slerp(e.fromRotation, e.toRotation, position));
      break;
    case Kind::TurnBy: {
      float degrees = e.to.w * (position - e.turned);
      e.turned = position;
      Quat turn = glm::angleAxis(glm::radians(degrees), Vec3(e.to));
      t.SetLocalRotation(glm::normalize(t.LocalRotation() * turn));
      break;
    }
    case Kind::Scale:
      t.SetLocalScale(Vec3(Mix(e.from, e.to, position)));
      break;
    case Kind::MaterialColor:
      e.material->color = ToColor(Mix(e.from, e.to, position));
      break;
    case Kind::ImageColor:
      e.image->color = ToColor(Mix(e.from, e.to, position));
      break;
    case Kind::Fill:
      e.image->fillAmount = Mix(e.from.x, e.to.x, position);
      break;
    default:
      break;
  }
}

template <class Fn, class... Args>
void TweenService::Call(size_t index, Fn Entry::*callback, Args... args) {
  // Indices stay put while busy_ is set (new tweens are appended, dead ones stay), but the
  // list may grow and move, so the callback runs from a local and is put back afterwards.
  Fn fn = std::move(entries_[index].*callback);
  entries_[index].*callback = nullptr;
  if (fn) fn(args...);
  Fn& slot = entries_[index].*callback;
  if (!slot) slot = std::move(fn);
}

}  // namespace bf
