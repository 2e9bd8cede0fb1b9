#include "minigames/shared/ai_controller.h"

#include <string>

#include "minigames/shared/red_light_game.h"
#include "minigames/shared/shoot_enemy_manager.h"
#include "platform/core/require.h"
#include "platform/ui/label.h"

namespace bf {

namespace {
constexpr float kLongestStartDelay = 0.1f;
// A marked contestant runs on for a delay in this range; a shorter draw stops it at once.
constexpr float kShortestRunIntoRed = 0.35f;
constexpr float kLongestRunIntoRed = 1.5f;
// A stop routine longer than this kills a running contestant first, within this time.
constexpr float kDeadlyStop = 0.5f;
constexpr float kLongestDeathDelay = 0.5f;
}  // namespace

void AIController::Init(int nmb) {
  if (Label* label = Require(*this, NmbText, "NmbText")) label->text = std::to_string(nmb);
}

void AIController::OnFirstFrame() {
  if (RedLightGame* game = RedLightGame::Instance.Get())
    game->OnLightChanged.Subscribe(Bound(this, &AIController::OnLightChangedCallback));
}

void AIController::OnFrame() {
  if (canIMove && !IsDead()) Move();
}

void AIController::OnLightChangedCallback(bool redLight) {
  if (IsDead()) return;
  if (!redLight) {
    StartRoutine(AllowRunningAfter(GetRandom().Range(0.0f, kLongestStartDelay)));
    return;
  }
  RedLightGame* game = RedLightGame::Instance.Get();
  if (game && game->shootingEnemy) {
    MarkOrStop();
    return;
  }
  StopAfter(static_cast<float>(GetRandom().Range(0, 2)));
}

void AIController::MarkOrStop() {
  float delay = GetRandom().Range(0.0f, kLongestRunIntoRed);
  int quota = GetRandom().Range(1, 3);
  ShootEnemyManager* sniper = Require(*this, ShootEnemyManager::Instance.Get(), "the sniper");
  if (!sniper) return;
  // Told one after another, each sees the marks of those told before it: at most three.
  if (static_cast<int>(sniper->enemiesToKill.size()) > quota) {
    StopAfter(0);
    return;
  }
  if (IsDancing()) return;
  if (delay < kShortestRunIntoRed) {
    StopAfter(0);
    return;
  }
  sniper->enemiesToKill.emplace_back(Object());
  sniper->ChangeShader(Object(), true);
  StartRoutine(RunIntoRed(delay));
}

RoutineHandle AIController::StopAfter(float timeseconds) {
  return StartRoutine(StopRoutine(timeseconds));
}

Routine AIController::StopRoutine(float timeseconds) {
  if (timeseconds > kDeadlyStop && IsMoving()) {
    co_await WaitSeconds{GetRandom().Range(0.0f, kLongestDeathDelay)};
    Die();
  }
  co_await WaitSeconds{timeseconds};
  canIMove = false;
  StopMoving();
}

Routine AIController::AllowRunningAfter(float seconds) {
  co_await WaitSeconds{seconds};
  canIMove = true;
}

Routine AIController::RunIntoRed(float seconds) {
  co_await WaitSeconds{seconds};
  StopAfter(0);
}

}  // namespace bf
