#include "minigames/shared/controller.h"

#include "platform/anim/animator.h"
#include "platform/core/require.h"
#include "platform/ui/label.h"
#include "services/game_sounds.h"
#include "services/sound_manager.h"

namespace bf {

void Controller::OnCreate() {
  myAnimator = Ref<Animator>(Object().Get<Animator>());
}

void Controller::Play(const char* state) {
  if (Animator* animator = Require(*this, myAnimator, "myAnimator")) animator->Play(state);
}

void Controller::Move() {
  if (!canMove) return;
  if (!isMoving) {
    isMoving = true;
    Play("Running");
    if (Animator* animator = myAnimator.Get()) animator->SetBool(RUNANIMPARAMETER, true);
  }
  Transform& t = GetTransform();
  t.SetPosition(t.Position() + Vec3(0, 0, 1) * GetClock().DeltaTime() * MoveSpeed);
}

void Controller::StopMoving() {
  if (!isMoving) return;
  isMoving = false;
  Play("Idle");
  if (Animator* animator = myAnimator.Get()) animator->SetBool(RUNANIMPARAMETER, false);
}

void Controller::Die() {
  StopMoving();
  canMove = false;
  Play("Death");
  // The crowd that moved on red falls in one volley: one shot is heard for it.
  SoundManager::PlaySpaced(sounds::kShot, sounds::kShotGap);
  isDead = true;
  // A number over a body lying on the ground only clutters the course.
  if (Label* label = NmbText.Get()) label->enabled = false;
}

void Controller::StartDancing() {
  StopMoving();
  canMove = false;
  Play("Gangnam Style");
  isDancing = true;
}

}  // namespace bf
