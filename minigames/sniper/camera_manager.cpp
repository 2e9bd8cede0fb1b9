#include "minigames/sniper/camera_manager.h"

#include <algorithm>

#include "flow/game_manager.h"
#include "minigames/shared/ai_controller.h"
#include "minigames/shared/shoot_enemy_manager.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "services/game_sounds.h"
#include "services/sound_manager.h"

namespace bf {

namespace {
constexpr float kZoomRate = 4.0f;

void ShowScope(const Ref<SceneObject>& scope, bool shown) {
  if (SceneObject* o = scope.Get()) o->SetActive(shown);
}
}  // namespace

void CameraManager::OnFrame() {
  GameManager* gm = GameManager::Instance.Get();
  const bool running = gm && gm->IsCurrentGameStarted;
  const bool ranBefore = wasRunning_;
  wasRunning_ = running;
  const InputState& input = GetInput();
  // Only a press that begins while the challenge runs works the scope: the tap that starts
  // the challenge comes down in the very frame it starts, and is no shot.
  if (input.GetPointerDown()) pressInPlay_ = running && ranBefore;
  if (running && pressInPlay_) HandleMouse();
  if (!input.GetPointer()) pressInPlay_ = false;
}

void CameraManager::HandleMouse() {
  InputState& input = GetInput();
  if (input.GetPointerDown()) {
    ShowScope(scopeUI, true);
    nextFovScope = kScopeView;
    StartRoutine(ScopeInOut());
  } else if (input.GetPointer()) {
    Transform& t = GetTransform();
    Vec3 euler = t.EulerAngles();
    euler.x += 2 * speed * input.GetAxis("Mouse Y");
    euler.y += 2 * speed * input.GetAxis("Mouse X");
    t.SetEulerAngles(euler);
  } else if (input.GetPointerUp()) {
    // A finger taken by a cover (an ad coming up) lowers the scope without a shot: the player
    // never let go.
    if (!input.GetPointerCancelled()) Fire();
    nextFovScope = kNormalView;
    StartRoutine(ScopeInOut());
    ShowScope(scopeUI, false);
  }
}

void CameraManager::Fire() {
  SoundManager::PlaySpaced(sounds::kShot, sounds::kShotGap);
  const Transform& t = GetTransform();
  auto hit = GetEngine().GetPhysics().Raycast(t.Position(), t.Forward(), kRange);
  if (!hit) return;
  auto* contestant = hit->collider->Object().Get<AIController>();
  if (!contestant || contestant->IsDead()) return;
  contestant->Die();
  if (ShootEnemyManager* sniper = ShootEnemyManager::Instance.Get())
    sniper->TryToKill(contestant->Object());
}

Routine CameraManager::ScopeInOut() {
  float t = 0;
  for (;;) {
    t += kZoomRate * GetClock().DeltaTime();
    float from = nextFovScope == kNormalView ? kScopeView : kNormalView;
    if (Camera* camera = Camera::Main(GetEngine()))
      camera->fieldOfView = from + (nextFovScope - from) * std::min(t, 1.0f);
    if (t >= 1) co_return;
    co_await NextFrame{};
  }
}

}  // namespace bf
