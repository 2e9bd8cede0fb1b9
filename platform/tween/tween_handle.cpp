// The handle: each call finds its tween in the service, and does nothing once it is gone.

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/tween/tween_service.h"

namespace bf {

// Step reads the delay only until the tween has started, so a later change has no effect. A
// negative wait counts as 0.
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
    // Step ends the tween once loopIndex + 1 reaches this count, so 3 ends with loopIndex at 2; 0
    // or -5 becomes 1.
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

// Only the owner changes: the object the tween works on, if it has one, stays in subject, and the
// loss of either drops the tween.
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
  // With a duration of 2, one loop done and 0.5 into the next, this is 1 * 2 + 0.5 = 2.5.
  return static_cast<float>(e->loopIndex * static_cast<double>(e->duration) + e->elapsed);
}
}  // namespace bf
