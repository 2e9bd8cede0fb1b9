#include "minigames/multiply_runner/follow_player.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/clock.h"
#include "platform/physics/rigidbody.h"

namespace bf {

Vec3 SlerpPositions(const Vec3& a, const Vec3& b, float t) {
  float la = glm::length(a);
  float lb = glm::length(b);
  // A direction from the origin itself is none: go straight.
  if (la < 1e-6f || lb < 1e-6f) return glm::mix(a, b, t);
  Vec3 ua = a / la;
  Vec3 ub = b / lb;
  float cosine = std::clamp(glm::dot(ua, ub), -1.0f, 1.0f);
  float angle = std::acos(cosine);
  float length = la + (lb - la) * t;
  if (angle < 1e-5f) return ua * length;
  // Straight across the origin there is no plane to turn in: go straight.
  float sine = std::sqrt(1 - cosine * cosine);
  if (sine < 1e-6f) return glm::mix(a, b, t);
  // sin((1 - t)θ) ua + sin(tθ) ub, with sin((1 - t)θ) = sin θ cos tθ − cos θ sin tθ; the
  // common 1 / sin θ goes with the normalising. A crowd does this every step: one sine and
  // cosine of one angle, not three sines.
  float along = t * angle;
  float sinAlong = std::sin(along);
  float cosAlong = std::cos(along);
  Vec3 direction = (sine * cosAlong - cosine * sinAlong) * ua + sinAlong * ub;
  return glm::normalize(direction) * length;
}

void FollowPlayer::OnFirstFrame() {
  charRigidbody = Ref<Rigidbody>(Object().Get<Rigidbody>());
  animator_ = Ref<Animator>(Object().Get<Animator>());
}

void FollowPlayer::NewFixedUpdate() {
  if (!running && !runningSet_) {
    if (!animator_) animator_ = Ref<Animator>(Object().Get<Animator>());
    if (Animator* a = animator_.Get()) a->SetBool("running", true);
    runningSet_ = true;
  }
  SceneObject* target = Target.Get();
  if (!target) return;
  Vec3 at = GetTransform().Position();
  Vec3 to = target->GetTransform().Position();
  if (glm::distance(at, to) <= kNear) return;
  if (!charRigidbody) charRigidbody = Ref<Rigidbody>(Object().Get<Rigidbody>());
  if (Rigidbody* body = charRigidbody.Get())
    body->MovePosition(SlerpPositions(at, to, 2 * GetClock().PhysicsStep()));
}

}  // namespace bf
