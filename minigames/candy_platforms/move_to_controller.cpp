/*
 * Runs the player to a point by tween while the animator's "running" flag is set; completion
 * clears both that flag and isRunning.
 */
#include "minigames/candy_platforms/move_to_controller.h"

#include "platform/anim/animator.h"
#include "platform/core/require.h"
#include "platform/tween/tween_service.h"

namespace bf {

namespace {
constexpr float kRunSeconds = 1.0f;
}  // namespace

void MoveToController::MoveTo(const Vec3& pos) {
  // Without this, two tweens would pull the body towards different points, and the older one's
  // completion would stop the running animation early.
  if (isRunning) GetTweens().Kill(Object());
  isRunning = true;
  auto* animator = Require(*this, Object().Get<Animator>(), "the Animator of the player");
  if (animator) animator->SetBool("running", true);
  Transform& body = GetTransform();
  Vec3 level{pos.x, body.Position().y, pos.z};
  body.LookAt(level);
  Ref<MoveToController> self(this);
  GetTweens().Move(Object(), level, kRunSeconds).OnComplete([self] {
    if (!self) return;
    if (auto* arrived = self->Object().Get<Animator>()) arrived->SetBool("running", false);
    self->isRunning = false;
  });
}

}  // namespace bf
