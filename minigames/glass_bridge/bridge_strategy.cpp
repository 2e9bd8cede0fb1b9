#include "minigames/glass_bridge/bridge_strategy.h"

#include <algorithm>
#include <cmath>

#include "bot/bot_context.h"
#include "minigames/glass_bridge/bridge_game.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace bf {

namespace {

// How green a pane looks: its green over its other colours, 0 for the glass at rest.
float Greenness(const SceneObject& pane) {
  const Renderer* renderer = pane.Get<Renderer>();
  if (!renderer || !pane.ActiveInHierarchy()) return 0;
  const Color& c = renderer->material.color;
  return c.g - std::max(c.r, c.b);
}

constexpr float kClearlyGreen = 0.5f;

}  // namespace

void GlassBridgeStrategy::Play(BotContext& context) {
  Engine& engine = context.GetEngine();
  auto* game = engine.FindByType<BridgeGame>();
  if (!context.IsChallengeRunning() || !game) return;
  const std::vector<Ref<SceneObject>>& panes = game->_glass;
  int rows = game->RowCount();

  // The reveal: panes that have turned green since the last look, the greener (the earlier)
  // first.
  std::vector<SceneObject*> newlyGreen;
  for (const Ref<SceneObject>& pane : panes) {
    SceneObject* object = pane.Get();
    if (!object || Greenness(*object) < kClearlyGreen) continue;
    if (std::find(revealed_.begin(), revealed_.end(), object) == revealed_.end())
      newlyGreen.push_back(object);
  }
  std::stable_sort(newlyGreen.begin(), newlyGreen.end(),
                   [](SceneObject* a, SceneObject* b) { return Greenness(*a) > Greenness(*b); });
  for (SceneObject* object : newlyGreen)
    revealed_.emplace_back(object);
  if (static_cast<int>(revealed_.size()) < rows) return;

  // A jump may begin once the player stands still and the camera has settled behind it.
  SceneObject* player = game->Player.Get();
  Camera* camera = Camera::Main(engine);
  if (!player || !camera) return;
  auto* animator = player->Get<Animator>();
  if (!animator || animator->CurrentState() != "Idle") return;
  float playerZ = player->GetTransform().Position().z;
  float behind = playerZ - camera->Object().GetTransform().Position().z;
  if (std::abs(behind - BridgeGame::kCameraBehind) > 0.01f) return;

  // The row ahead is the first whose panes lie beyond the player.
  int row = 0;
  while (row < rows && panes[static_cast<size_t>(2 * row)].Get() &&
         panes[static_cast<size_t>(2 * row)]->GetTransform().Position().z <= playerZ + 0.1f)
    ++row;
  if (row >= rows) return;
  SceneObject* safe = revealed_[static_cast<size_t>(row)].Get();
  if (!safe) return;
  SceneObject* left = panes[static_cast<size_t>(2 * row)].Get();
  if (context.Goal() == BotGoal::Lose && row == rows / 2) {
    SceneObject* other = safe == left ? panes[static_cast<size_t>(2 * row + 1)].Get() : left;
    if (other) context.TapObject(*other);
    return;
  }
  context.PressNamed(safe == left ? "leftButton" : "rightButton");
}

}  // namespace bf
