/*
 * Moves one crowd follower towards its target by a slerp per physics step, split into Aim, which
 * reads both positions and decides whether to move, and MoveTo, which hands the result to the
 * rigidbody.
 */
#include "minigames/multiply_runner/follow_player.h"

#include "minigames/multiply_runner/slerp_positions.h"
#include "platform/anim/animator.h"
#include "platform/core/clock.h"
#include "platform/physics/rigidbody.h"

namespace bf {

void FollowPlayer::OnFirstFrame() {
  charRigidbody = Ref<Rigidbody>(Object().Get<Rigidbody>());
  animator_ = Ref<Animator>(Object().Get<Animator>());
}

void FollowPlayer::NewFixedUpdate() {
  Vec3 at, to;
  if (Aim(at, to)) MoveTo(SlerpPositions(at, to, StepFraction()));
}

// The animation is switched on before the target check, so a follower without a target still gets
// it. `at` and `to` are written only when there is a target, so callers may use them only after
// true.
bool FollowPlayer::Aim(Vec3& at, Vec3& to) {
  if (!running && !runningSet_) {
    if (!animator_) animator_ = Ref<Animator>(Object().Get<Animator>());
    if (Animator* a = animator_.Get()) a->SetBool("running", true);
    runningSet_ = true;
  }
  SceneObject* target = Target.Get();
  if (!target) return false;
  at = GetTransform().Position();
  to = target->GetTransform().Position();
  return !(glm::distance(at, to) <= kNear);
}

void FollowPlayer::MoveTo(const Vec3& position) {
  Rigidbody* body = charRigidbody.Get();
  if (!body) {
    charRigidbody = Ref<Rigidbody>(Object().Get<Rigidbody>());
    body = charRigidbody.Get();
  }
  if (body) body->MovePosition(position);
}

float FollowPlayer::StepFraction() const {
  return 2 * GetClock().PhysicsStep();
}

}  // namespace bf
