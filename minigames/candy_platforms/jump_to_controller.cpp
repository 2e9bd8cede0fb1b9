/*
 * Plays one jump at a time: JumpTo raises isJumping, and the tween's completion lowers it 1.25
 * seconds later. The manager reads that flag to refuse presses in the air.
 */
#include "minigames/candy_platforms/jump_to_controller.h"

#include "platform/anim/animator.h"
#include "platform/core/require.h"
#include "platform/tween/tween_service.h"
#include "services/game_sounds.h"
#include "services/sound_manager.h"

namespace bf {

namespace {
constexpr float kTakeOff = 0.5f;
constexpr float kFlight = 0.75f;
}  // namespace

void JumpToController::JumpTo(const Vec3& pos) {
  if (isJumping) return;
  isJumping = true;
  auto* animator = Require(*this, Object().Get<Animator>(), "the Animator of the player");
  if (animator) animator->Play("Jump");
  SoundManager::Play(sounds::kJump);
  Transform& body = GetTransform();
  // Looking at the target from the body's own height turns the player without tilting it.
  body.LookAt({pos.x, body.Position().y, pos.z});
  Ref<JumpToController> self(this);
  GetTweens().Move(Object(), pos, kFlight).SetDelay(kTakeOff).OnComplete([self] {
    if (!self) return;
    if (auto* landed = self->Object().Get<Animator>()) landed->Play("Idle");
    self->isJumping = false;
  });
}

}  // namespace bf
