/*
 * Moves a body toward a target a little each physics step, bending the path around the world
 * origin instead of cutting straight across. Every step starts again from the current position, so
 * the follower covers a share of what is left and slows down as it closes in.
 */
#include "minigames/runner/follow_player.h"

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
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos yields NaN.
  float angle = std::acos(std::clamp(glm::dot(ua, ub), -1.0f, 1.0f));
  float length = la + (lb - la) * t;
  // Nearly parallel directions make the sine below almost zero; only the length still needs
  // blending.
  if (angle < 1e-5f) return ua * length;
  Vec3 direction = (std::sin((1 - t) * angle) * ua + std::sin(t * angle) * ub) / std::sin(angle);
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
  // The factor is a share of the remaining way, not a speed: a step of 0.02 s covers 4% of it.
  if (Rigidbody* body = charRigidbody.Get())
    body->MovePosition(SlerpPositions(at, to, 2 * GetClock().PhysicsStep()));
}

}  // namespace bf
