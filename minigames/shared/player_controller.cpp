/*
 * Turns the pointer into running, stopping and posing, and reports the player's death or finish to
 * the red-light game. Input is read each frame until the player is dead or finished; both endings
 * run the base Controller's step first and then call EndGame.
 */
#include "minigames/shared/player_controller.h"

#include <string>

#include "flow/lose_reasons.h"
#include "minigames/shared/ai_controller.h"
#include "minigames/shared/red_light_game.h"
#include "platform/anim/animator.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/ui_system.h"

namespace bf {

namespace {
constexpr float kThrownHeight = 15.0f;
constexpr float kThrowSeconds = 1.0f;
}  // namespace

void PlayerController::OnFrame() {
  if (finishedGame || IsDead()) return;
  InputState& input = GetInput();
  // Decided once, when the press begins, and kept until it ends. The frame of the release is
  // swallowed too, so a button press strikes no pose.
  if (input.GetPointerDown()) pressOnControl_ = GetUI().IsPointerOverControl();
  if (pressOnControl_) {
    if (!input.GetPointer()) pressOnControl_ = false;
    return;
  }
  if (input.GetPointer()) {
    Move();
    RedLightGame* game = RedLightGame::Instance.Get();
    // Only a held press is checked: letting go 0.4 s into the red survives, still holding at 0.5 s
    // does not.
    if (game && game->redLight && game->timeSinceRed >= kRedGraceSeconds) Die();
  } else if (input.GetPointerUp()) {
    StopMoving();
    if (!RedLightGame::Instance) return;
    int pose = GetRandom().Range(1, 4);
    std::string state = "Pose" + std::to_string(pose);
    Log(state);
    // Has to follow StopMoving, which plays "Idle" and would replace the pose.
    Play(state.c_str());
  }
}

void PlayerController::OnTriggerEnter(Collider& other) {
  auto* contestant = other.Object().Get<AIController>();
  if (!contestant || contestant->IsDead()) return;
  Log("Daaa");
  GetTweens().MoveY(contestant->Object(), kThrownHeight, kThrowSeconds);
}

void PlayerController::Die() {
  Controller::Die();
  const char* reason = loseReason_ ? loseReason_ : lose_reason::kMoved;
  if (RedLightGame* game = RedLightGame::Instance.Get()) game->EndGame(true, reason);
}

void PlayerController::DieOf(const char* loseReason) {
  // Die takes no argument, so the cause travels in this field. Only the pointer is kept: the text
  // must outlive the call.
  loseReason_ = loseReason;
  Die();
}

void PlayerController::StartDancing() {
  Controller::StartDancing();
  // Faces back down the course.
  Vec3 euler = GetTransform().LocalEulerAngles();
  euler.y -= 180;
  GetTransform().SetLocalEulerAngles(euler);
  // Makes OnFrame ignore input from here on, so a press still held when the light turns red cannot
  // kill a player who has finished.
  finishedGame = true;
  if (RedLightGame* game = RedLightGame::Instance.Get()) game->EndGame(false);
}

}  // namespace bf
