#include "minigames/marbles/marbles_strategy.h"

#include <algorithm>
#include <cmath>

#include "bot/bot_context.h"
#include "minigames/marbles/marble_throw_manager.h"
#include "minigames/shared/push_game_trigger.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace bf {

namespace {
// Below the middle of the screen, clear of the marble icons.
constexpr Vec2 kTouchPoint{kScreenWidth / 2, kScreenHeight * 0.62f};
// A losing touch: far too short for the hole.
constexpr double kJabSeconds = 0.05;

// The slowest throw that rolls at least `distance`.
float SpeedFor(const Rigidbody& ball, float radius, float distance) {
  float low = 0, high = 100;
  for (int i = 0; i < 24; ++i) {
    float mid = (low + high) / 2;
    (Physics::RollDistance(ball, radius, mid) >= distance ? high : low) = mid;
  }
  return high;
}
}  // namespace

double MarblesStrategy::TouchSeconds(const MarbleThrowManager& manager, BotGoal goal,
                                     double frame) const {
  // To lose, a jab: the marble flies over the opening.
  if (goal == BotGoal::Lose) return std::max(1.0, std::round(kJabSeconds / frame)) * frame;
  const Rigidbody* ball = manager.ballRb.Get();
  const PushGameTrigger* target = manager._trigger.Get();
  const auto* sphere = ball ? ball->Object().Get<SphereCollider>() : nullptr;
  const auto* zone = target ? target->Object().Get<BoxCollider>() : nullptr;
  if (!sphere || !zone) return 0;
  const Transform& marble = ball->Object().GetTransform();
  const Transform& hole = target->Object().GetTransform();
  float radius = sphere->radius * marble.LossyScale().x;
  // Straight ahead along z: a throw that would come to rest over the middle of the hole
  // reaches its opening slowly and drops in.
  float distance = hole.Position().z - radius - marble.Position().z;
  float speed = SpeedFor(*ball, radius, distance);
  // A touch of t seconds pushes with throwForceInZ / t over one physics step.
  double seconds = manager.throwForceInZ * Clock::kPhysicsStep / (ball->mass * speed);
  // Touches last whole frames.
  return std::max(1.0, std::round(seconds / frame)) * frame;
}

void MarblesStrategy::Play(BotContext& context) {
  if (!context.IsChallengeRunning()) return;
  Engine& engine = context.GetEngine();
  auto* manager = engine.FindByType<MarbleThrowManager>();
  // Only a marble waiting at the spot can be thrown.
  if (!manager || manager->marblesLeft <= 0 || !manager->ballRb || !manager->ballRb->isKinematic)
    return;
  if (touchSeconds_ <= 0) {
    double frame = engine.GetClock().UnscaledDeltaTime();
    touchSeconds_ = TouchSeconds(*manager, context.Goal(), frame > 0 ? frame : 1.0 / 60);
    if (touchSeconds_ <= 0) return;
  }
  context.Hold(kTouchPoint, touchSeconds_);
}

}  // namespace bf
