/*
 * Judges each shot reported to TryToKill by looking the contestant up in enemiesToKill: one not
 * listed loses the game, a listed one is struck off. Emptying the list wins if no runner is left,
 * and otherwise cuts the countdown short. RedLightGame reads the same list when the countdown
 * ends, and asks AreAllAIsDancing at the start of a red phase.
 */
#include "minigames/shared/shoot_enemy_manager.h"

#include <algorithm>

#include "flow/lose_reasons.h"
#include "flow/timer_ui_controller.h"
#include "minigames/shared/ai_controller.h"
#include "minigames/shared/red_light_game.h"
#include "platform/core/require.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_service.h"

namespace bf {

Ref<ShootEnemyManager> ShootEnemyManager::Instance;

namespace {
constexpr float kOutlineWidth = 0.1f;
constexpr Color kOutlineRed{1, 0, 0, 1};
// The light turns green this long after the last marked contestant is shot.
constexpr float kClearDelay = 0.5f;

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}
}  // namespace

void ShootEnemyManager::OnCreate() {
  Instance = Ref<ShootEnemyManager>(this);
  ais.clear();
}

// The search is repeated while it finds nobody; once filled, the list is kept, so contestants
// spawned later are not counted. Entries can outlive their contestants, and callers have to test
// them.
const std::vector<Ref<AIController>>& ShootEnemyManager::Contestants() {
  if (ais.empty()) {
    std::vector<AIController*> found;
    GetEngine().FindAllByType(found);
    for (AIController* ai : found)
      ais.emplace_back(ai);
  }
  return ais;
}

bool ShootEnemyManager::IsMarked(const SceneObject& go) const {
  return std::any_of(enemiesToKill.begin(), enemiesToKill.end(),
                     [&](const Ref<SceneObject>& marked) { return marked.Get() == &go; });
}

bool ShootEnemyManager::AreAllAIsDancing() {
  bool all = true;
  for (const Ref<AIController>& ref : Contestants()) {
    AIController* ai = ref.Get();
    // A contestant that no longer exists counts as done, just like a dead one.
    if (ai && !ai->IsDead() && !ai->IsDancing()) {
      all = false;
      break;
    }
  }
  Log(std::string("Are all dancing? ") + TrueFalse(all));
  return all;
}

void ShootEnemyManager::TryToKill(SceneObject& go) {
  const auto& contestants = Contestants();
  bool allDead = std::all_of(contestants.begin(), contestants.end(),
                             [](const Ref<AIController>& ai) { return !ai || ai->IsDead(); });
  bool allDone = AreAllAIsDancing();
  Log(std::string("All are dead: ") + TrueFalse(allDead));
  RedLightGame* game = Require(*this, RedLightGame::Instance.Get(), "the red-light game");
  if (!IsMarked(go)) {
    Log("Game over 1");
    if (game) game->EndGame(true, lose_reason::kWrongTarget);
    return;
  }
  // No later shot can hit it: a second one goes on to what lies behind.
  if (auto* collider = go.Get<Collider>()) collider->enabled = false;
  // Drops all entries for `go`, so a contestant listed twice still needs one shot.
  std::erase_if(enemiesToKill, [&](const Ref<SceneObject>& marked) { return marked.Get() == &go; });
  if (!enemiesToKill.empty()) return;
  if (allDead || allDone) {
    if (TimerUIController* countdown = timer.Get()) countdown->StopTimer(true, false);
    if (game) game->EndGame(false);
    return;
  }
  // The call comes half a second later, when the manager may be gone, hence the reference instead
  // of a bare this.
  Ref<ShootEnemyManager> self(this);
  GetTweens().DelayedCall(Object(), kClearDelay, [self] {
    if (!self) return;
    if (TimerUIController* countdown = self->timer.Get()) countdown->StopTimer(true, true);
  });
}

void ShootEnemyManager::ChangeShader(SceneObject& go, bool red) {
  // The figure has to keep its body at child index 2; without a renderer there the material stays
  // as it is.
  SceneObject* body = go.Child(2);
  auto* renderer = Require(*this, body ? body->Get<Renderer>() : nullptr, "the body renderer");
  if (!renderer) return;
  if (!red) {
    renderer->material = _defaultMat;
    return;
  }
  // Copied before the lines below change the material in place, or the outline itself would be
  // remembered.
  _defaultMat = renderer->material;
  Material& material = renderer->material;
  material.shader = _changedShader;
  material.SetFloat("_OutlineWidth", kOutlineWidth);
  material.SetColor("_OutlineColorVertex", kOutlineRed);
}

}  // namespace bf
