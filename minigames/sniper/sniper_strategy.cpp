#include "minigames/sniper/sniper_strategy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bot/bot_context.h"
#include "minigames/shared/ai_controller.h"
#include "minigames/shared/red_light_game.h"
#include "minigames/shared/shoot_enemy_manager.h"
#include "minigames/sniper/camera_manager.h"
#include "platform/core/engine.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace bf {

namespace {

// Chest, head, knees: a contestant partly behind another is hit where it shows.
constexpr float kAimHeights[] = {1.0f, 1.55f, 0.45f};
// A finger's drag: at most this far per frame (canvas units), and close enough when this near.
constexpr float kLongestStep = 45.0f;
constexpr float kSettled = 0.4f;
constexpr float kEdge = 24.0f;

float Wrap(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  return degrees - 180.0f;
}

// The contestant the line of sight rests on first, if any.
SceneObject* InSights(Engine& engine, const CameraManager& scope) {
  const Transform& t = scope.GetTransform();
  auto hit = engine.GetPhysics().Raycast(t.Position(), t.Forward(), CameraManager::kRange);
  if (!hit) return nullptr;
  auto* contestant = hit->collider->Object().Get<AIController>();
  return contestant && !contestant->IsDead() ? &contestant->Object() : nullptr;
}

bool IsMarked(const AIController& contestant) {
  ShootEnemyManager* sniper = ShootEnemyManager::Instance.Get();
  if (!sniper) return false;
  return std::any_of(sniper->enemiesToKill.begin(), sniper->enemiesToKill.end(),
                     [&](const Ref<SceneObject>& m) { return m.Get() == &contestant.Object(); });
}

Vec2 Clamp(Vec2 p) {
  return {std::clamp(p.x, kEdge, kScreenWidth - kEdge),
          std::clamp(p.y, kEdge, kScreenHeight - kEdge)};
}

}  // namespace

bool SniperStrategy::Wanted(BotContext& context, const AIController& contestant) const {
  auto* collider = contestant.Object().Get<Collider>();
  if (contestant.IsDead() || !collider || !collider->enabled) return false;
  return IsMarked(contestant) == (context.Goal() == BotGoal::Win);
}

Vec2 SniperStrategy::MotionTo(const CameraManager& scope, const AIController& target) const {
  const Transform& view = scope.GetTransform();
  Vec3 aim = target.GetTransform().Position() + Vec3(0, kAimHeights[aimHeight_], 0);
  Vec3 d = glm::normalize(aim - view.Position());
  float yaw = glm::degrees(std::atan2(d.x, d.z));
  float pitch = glm::degrees(std::asin(-d.y));
  Vec3 euler = view.EulerAngles();
  // The scope turns 2 × speed degrees per axis unit; "Mouse Y" grows upwards, the screen's y
  // downwards.
  float perCanvasUnit = 2 * scope.speed * InputState::kAxisScale;
  return {Wrap(yaw - euler.y) / perCanvasUnit, -Wrap(pitch - euler.x) / perCanvasUnit};
}

AIController* SniperStrategy::Choose(BotContext& context, const CameraManager& scope) const {
  std::vector<AIController*> all;
  context.GetEngine().FindAllByType(all);
  AIController* best = nullptr;
  float nearest = 0;
  for (AIController* c : all) {
    if (!Wanted(context, *c)) continue;
    float distance = glm::length(MotionTo(scope, *c));
    if (!best || distance < nearest) {
      best = c;
      nearest = distance;
    }
  }
  return best;
}

void SniperStrategy::Play(BotContext& context) {
  Engine& engine = context.GetEngine();
  auto* game = engine.FindByType<RedLightGame>();
  auto* scope = engine.FindByType<CameraManager>();
  if (!game || !scope || !context.IsChallengeRunning()) return;
  AIController* target = target_.Get();
  if (target && !Wanted(context, *target)) target = nullptr;
  if (!target) {
    target_.Reset();
    aimHeight_ = 0;
    // Nothing to aim at any more: let go where that hits no one.
    if (context.IsHolding()) {
      if (!InSights(engine, *scope)) context.Lift();
      return;
    }
    // Shots count only in a sniper phase; a stray one in green would lose.
    if (!game->redLight) return;
    target = Choose(context, *scope);
    if (!target) return;
    target_ = Ref<AIController>(target);
  }
  if (!context.IsHolding()) {
    // Where the drag onto the target fits on the screen.
    Vec2 centre{kScreenWidth / 2, kScreenHeight / 2};
    context.Hold(Clamp(centre - MotionTo(*scope, *target) * 0.5f));
    return;
  }
  SceneObject* sighted = InSights(engine, *scope);
  if (sighted == &target->Object()) {
    context.Lift();
    target_.Reset();
    return;
  }
  Vec2 motion = MotionTo(*scope, *target);
  if (glm::length(motion) < kSettled) {
    // On the aim point yet someone else is in front: another height.
    aimHeight_ = (aimHeight_ + 1) % static_cast<int>(std::size(kAimHeights));
    return;
  }
  if (glm::length(motion) > kLongestStep) motion *= kLongestStep / glm::length(motion);
  Vec2 next = Clamp(context.PointerAt() + motion);
  if (next == context.PointerAt()) {
    // At the edge of the screen: take hold again nearer the middle, if letting go here hits
    // no one.
    if (!sighted) context.Lift();
    return;
  }
  context.MovePointer(next);
}

}  // namespace bf
