/*
 * Reads the scene anew on each call: the player's position, the crowd size and the gates still
 * ahead give a target x, and the held finger is shifted towards it. Aim finds that x by asking
 * After what each gate of the nearest pair would leave. The finger's position is the only state
 * kept between calls.
 */
#include "minigames/multiply_runner/multiply_runner_strategy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bot/bot_context.h"
#include "minigames/multiply_runner/multiply_game.h"
#include "minigames/multiply_runner/multiply_game_player.h"
#include "minigames/multiply_runner/multiply_multiplier.h"
#include "platform/core/engine.h"

namespace bf {

namespace {

// How far a finger moves in one frame, in canvas units.
constexpr float kLongestStep = 30;

// The crowd a gate leaves of n followers.
int After(const MultiplyMultiplier& gate, int n) {
  // A loss of zero or less changes nothing; otherwise at least one follower stays, so 5 less 8
  // gives 1, not -3.
  auto removed = [n](int k) { return k <= 0 ? n : std::max(1, n - k); };
  switch (gate.MType) {
    case MultiplyMultiplierEnum::Divide:
      // The quotient is what goes, not what stays: 10 by 4 loses 2 and leaves 8.
      return removed(static_cast<int>(static_cast<float>(n) / gate.MValue));
    case MultiplyMultiplierEnum::Add:
      return n + static_cast<int>(gate.MValue);
    case MultiplyMultiplierEnum::Remove:
      return removed(static_cast<int>(gate.MValue));
    case MultiplyMultiplierEnum::Multiply:
      return n + static_cast<int>(static_cast<float>(n) * gate.MValue - static_cast<float>(n));
  }
  return n;
}

// Where to cross the next pair of gates ahead of z: the middle of the gap when none will do.
float Aim(Engine& engine, float z, int crowd, BotGoal goal) {
  std::vector<MultiplyMultiplier*> gates;
  engine.FindAllByType(gates);
  SceneObject* next = nullptr;
  for (MultiplyMultiplier* gate : gates) {
    SceneObject* pair = gate->Object().Parent();
    float at = pair ? pair->GetTransform().Position().z : 0;
    if (pair && at > z && (!next || at < next->GetTransform().Position().z)) next = pair;
  }
  if (!next) return 0;
  float aim = 0;
  // A gate has to beat the present crowd to be chosen: when losing with 10 followers, gates that
  // leave 15 and 20 both fail and the aim stays 0.
  int best = crowd;
  for (SceneObject* child : next->Children()) {
    auto* gate = child->Get<MultiplyMultiplier>();
    if (!gate) continue;
    int after = After(*gate, crowd);
    if (goal == BotGoal::Win ? after > best : after < best) {
      best = after;
      aim = gate->GetTransform().Position().x;
    }
  }
  return aim;
}

}  // namespace

void MultiplyRunnerStrategy::Play(BotContext& context) {
  Engine& engine = context.GetEngine();
  auto* game = engine.FindByType<MultiplyGame>();
  auto* player = engine.FindByType<MultiplyGamePlayer>();
  if (!game || !player || !context.IsChallengeRunning() || game->gameEnded) {
    context.Lift();
    return;
  }
  // The finger must be down before it can drag, so this call only presses and a later one steers.
  if (!context.IsHolding()) {
    context.Hold(finger_);
    return;
  }
  Vec3 at = player->GetTransform().Position();
  float aim = Aim(engine, at.z, static_cast<int>(game->spawnedAI.size()), context.Goal());
  // Dividing by kSteer turns the distance still to go into finger travel; a long way is spread
  // over several calls.
  float step = std::clamp((aim - at.x) / MultiplyGamePlayer::kSteer, -kLongestStep, kLongestStep);
  if (std::abs(aim - at.x) < 0.02f) return;
  finger_.x += step;
  context.MovePointer(finger_);
}

}  // namespace bf
