// The service's frame: each tween's time moved on, its loops counted, its eased value applied
// to what it changes and its callbacks told.

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/material.h"
#include "platform/tween/tween_service.h"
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

}  // namespace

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
