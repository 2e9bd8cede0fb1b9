/*
 * Spawns the contestants and drives the light as a chain of coroutine runs: a run of LightRoutine
 * plays one phase, chosen by redLight, then flips the light and starts the next run. StartGame
 * sets the chain going and has to set gameStarted first, because a run that finds it false returns
 * at once. With shootingEnemy set, the red run breaks the chain after starting a countdown, and
 * OnSniperCountdownEnd picks it up again.
 */
#include "minigames/shared/red_light_game.h"

#include <string>
#include <vector>

#include "flow/lose_reasons.h"
#include "flow/text_format.h"
#include "flow/timer_ui_controller.h"
#include "minigames/shared/ai_controller.h"
#include "minigames/shared/player_controller.h"
#include "minigames/shared/shoot_enemy_manager.h"
#include "platform/core/require.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "services/game_sounds.h"

namespace bf {

Ref<RedLightGame> RedLightGame::Instance;

namespace {
constexpr int kPerRow = 12;
constexpr int kPlainRows = 4;
constexpr float kSpawnLeft = 6.0f;
constexpr float kSlowest = 1.8f;
constexpr float kFastest = 2.5f;
constexpr float kShortestGreenWait = 2.0f;
constexpr float kLongestGreenWait = 5.0f;
// The last second of green, announced by the filling bar.
constexpr float kWarningSeconds = 1.0f;
constexpr float kShortestRed = 2.0f;
constexpr float kLongestRed = 4.0f;
// On red the head turns to face the course and sweeps 45 degrees to and fro.
constexpr float kHeadTurned = 135.0f;
constexpr float kSweepDegrees = 45.0f;
constexpr float kSweepSeconds = 1.5f;
constexpr float kCameraBehind = 6.0f;
constexpr float kInterstitialOdds = 0.5f;

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void RedLightGame::OnCreate() {
  Instance = Ref<RedLightGame>(this);
  if (TimerUIController* t = ChallengeTimer()) t->PauseTimer(true);
  player = Ref<PlayerController>(FindByType<PlayerController>());
}

void RedLightGame::OnFirstFrame() {
  SpawnAI();
}

void RedLightGame::SpawnAI() {
  if (!Require(*this, _aiTemplate.build ? &_aiTemplate : nullptr, "_aiTemplate")) return;
  int rows = shootingEnemy ? 1 : kPlainRows;
  Vec3 origin = GetTransform().Position();
  for (int i = 0; i < rows; ++i) {
    // Rows stand at depths of their own, whatever the manager's depth.
    auto depth = static_cast<float>(i + GetRandom().Range(1, 3));
    // From an origin x of -2.5 the row starts at -8.5, and eleven steps of 1 or 2 units put its
    // last contestant between 2.5 and 13.5.
    float x = origin.x - kSpawnLeft;
    for (int j = 1; j <= kPerRow; ++j) {
      // Numbers run on from row to row: i = 2, j = 5 gives 5 + 12 * 2 = 29.
      int number = j + kPerRow * i;
      SceneObject& contestant =
          GetEngine().Instantiate(_aiTemplate, {x, origin.y, depth}, kIdentityRotation);
      contestant.SetName("AI " + std::to_string(number));
      if (auto* ai =
              Require(*this, contestant.Get<AIController>(), "the AIController of _aiTemplate"))
        ai->Init(number);
      x += static_cast<float>(GetRandom().Range(1, 3));
    }
  }
}

void RedLightGame::OnFrame() {
  if (IsChallengeRunning()) {
    // Counts through green as well; the plain red phase sets it back to 0, so it tells the time in
    // red only while that phase lasts.
    timeSinceRed += GetClock().DeltaTime();
    if (TimerUIController* t = ChallengeTimer())
      if (Label* label = timerText.Get()) label->text = "0:" + FormatF0(t->TimerValue);
  }
  if (shootingEnemy) return;
  PlayerController* runner = player.Get();
  Camera* camera = Camera::Main(GetEngine());
  if (!runner || !camera) return;
  Transform& view = camera->GetTransform();
  Vec3 p = view.Position();
  // Only the depth follows the runner: at z = -1 the camera stands at -7, with its x and y
  // untouched.
  view.SetPosition({p.x, p.y, runner->GetTransform().Position().z - kCameraBehind});
}

void RedLightGame::StartGame() {
  gameStarted = true;
  // Drawn once, so all controllers found below run equally fast.
  playersSpeed = GetRandom().Range(kSlowest, kFastest);
  std::vector<Controller*> contestants;
  GetEngine().FindAllByType(contestants);
  for (Controller* c : contestants) {
    // The scope's shot needs something solid to hit.
    if (shootingEnemy)
      if (auto* collider = c->Object().Get<Collider>()) collider->isTrigger = false;
    c->CanMove(true);
    c->MoveSpeed = playersSpeed;
  }
  // Announces green without touching redLight, which is still false from its initializer, so the
  // first run takes the green branch.
  OnLightChanged.Invoke(false);
  ChangeLight();
  // Replaces the game manager's end action: running out of time kills the player.
  if (TimerUIController* t = ChallengeTimer()) {
    Ref<RedLightGame> self(this);
    t->StartTimer(kChallengeSeconds, [self] {
      if (!self) return;
      if (PlayerController* p = self->player.Get(); p && !p->finishedGame)
        p->DieOf(lose_reason::kTimeUp);
    });
  }
}

// The flag is set before the result is reported, so a second end, even one raised during the
// report, changes nothing. A light phase already waiting still finishes and switches the light;
// the run it starts then returns at once.
void RedLightGame::EndGame(bool fail, std::string_view loseReason) {
  if (gameEnded) return;
  gameEnded = true;
  EndChallenge(fail, loseReason);
}

RoutineHandle RedLightGame::ChangeLight() {
  return StartRoutine(LightRoutine());
}

// A listener that reads redLight during the event still sees the old colour and has to go by the
// argument.
void RedLightGame::SwitchLight(bool red) {
  OnLightChanged.Invoke(red);
  redLight = red;
  Log(red ? "Current light is red: True" : "Current light is red: False");
}

void RedLightGame::ShowCaption(bool red) {
  SetShown(GreenLightText, !red);
  SetShown(RedLightText, red);
}

Routine RedLightGame::LightRoutine() {
  if (!gameStarted || gameEnded) co_return;
  SceneObject* face = girlFace.Get();
  if (!redLight) {
    Haptic("light");
    Sound(sounds::kGreenLight);
    if (face) {
      // The sweep has to be killed before the angles are set, or it would go on turning the head.
      GetTweens().Kill(*face);
      face->GetTransform().SetLocalEulerAngles({0, 0, 0});
    }
    // With the warning second added, green lasts 3 to 6 seconds.
    co_await WaitSeconds{GetRandom().Range(kShortestGreenWait, kLongestGreenWait)};
    Image* fill = RedLightFill.Get();
    if (!shootingEnemy && fill) {
      fill->fillAmount = 0;
      GetTweens().Fill(*fill, 1, kWarningSeconds);
    }
    co_await WaitSeconds{kWarningSeconds};
    if (!shootingEnemy) ShowCaption(true);
    SwitchLight(true);
    ChangeLight();
    co_return;
  }
  if (shootingEnemy) {
    ShootEnemyManager* sniper = Require(*this, ShootEnemyManager::Instance.Get(), "the sniper");
    if (!sniper) co_return;
    // With no runner left on the course there is nobody to mark, so the game is won before a
    // countdown starts.
    if (sniper->AreAllAIsDancing()) {
      Log("Game over 2");
      EndGame(false);
      co_return;
    }
    // The challenge clock stands still during the countdown, so time spent aiming is not taken
    // from the 59 seconds.
    if (TimerUIController* t = ChallengeTimer()) t->PauseTimer(true);
    if (TimerUIController* countdown = Require(*this, sniper->timer, "the sniper's timer"))
      countdown->StartTimer(kSniperSeconds, Bound(this, &RedLightGame::OnSniperCountdownEnd));
    co_return;
  }
  Haptic("warning");
  Sound(sounds::kRedLight);
  float duration = GetRandom().Range(kShortestRed, kLongestRed);
  if (face) {
    face->GetTransform().SetLocalEulerAngles({0, kHeadTurned, 0});
    // Swings between 135 and 180 degrees without end (-1), so the end of the phase has to kill it.
    GetTweens().TurnBy(*face, {0, 1, 0}, kSweepDegrees, kSweepSeconds).SetLoops(-1, LoopType::Yoyo);
  }
  timeSinceRed = 0;
  // The bar announced the red light; now the caption says it, and the bar waits empty.
  if (Image* fill = RedLightFill.Get()) {
    GetTweens().Kill(fill->Object());
    fill->fillAmount = 0;
  }
  co_await WaitSeconds{duration};
  // Looked up again because the head may have been destroyed during the wait.
  if ((face = girlFace.Get())) {
    GetTweens().Kill(*face);
    face->GetTransform().SetLocalEulerAngles({0, 0, 0});
  }
  if (Image* fill = RedLightFill.Get()) fill->fillAmount = 0;
  ShowCaption(false);
  SwitchLight(false);
  ChangeLight();
}

// Runs when the 15 seconds are up, or sooner once the last marked contestant is shot. If nobody
// was marked the list is empty and the game simply goes on.
void RedLightGame::OnSniperCountdownEnd() {
  if (gameEnded) return;
  ShootEnemyManager* sniper = Require(*this, ShootEnemyManager::Instance.Get(), "the sniper");
  if (!sniper) return;
  if (!sniper->enemiesToKill.empty()) {
    Log("Game over 3");
    EndGame(true, lose_reason::kTargetGotAway);
    return;
  }
  Log("On interstitial end");
  if (TimerUIController* countdown = sniper->timer.Get()) countdown->StopTimer(true, false);
  if (TimerUIController* t = ChallengeTimer()) t->ResumeTimer();
  OnLightChanged.Invoke(false);
  // Has to be cleared before ChangeLight, or the next run would play red again.
  redLight = false;
  ChangeLight();
  if (GetRandom().Value() > kInterstitialOdds) ShowInterstitial(nullptr);
}

}  // namespace bf
