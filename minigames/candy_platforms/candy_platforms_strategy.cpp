/*
 * Works out at most one tap per call from the live scene. Play reads the manager's icon and
 * player, sorts the BridgeGlass platforms by z to find the row ahead, waits for row and player to
 * settle, then compares pictures with the icon. Only the row count and that row's z last between
 * calls, so an unanswered tap is simply repeated later.
 */
#include "minigames/candy_platforms/candy_platforms_strategy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bot/bot_context.h"
#include "minigames/candy_platforms/jump_candy_platform_manager.h"
#include "minigames/candy_platforms/jump_to_controller.h"
#include "minigames/shared/bridge_glass.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"

namespace bf {

namespace {

// The picture on a platform's top.
const Texture* PictureOf(const SceneObject& platform) {
  for (SceneObject* child : platform.Children())
    if (auto* renderer = child->Get<Renderer>(); renderer && renderer->material.mainTexture)
      return renderer->material.mainTexture;
  return nullptr;
}

bool Near(const Vec3& a, const Vec3& b) {
  return std::abs(a.x - b.x) < 0.05f && std::abs(a.z - b.z) < 0.05f;
}

}  // namespace

void CandyPlatformsStrategy::Play(BotContext& context) {
  Engine& engine = context.GetEngine();
  auto* manager = engine.FindByType<JumpCandyPlatformManager>();
  if (!context.IsChallengeRunning() || !manager) return;
  Image* icon = manager->_selectedIconUI.Get();
  SceneObject* player = manager->_player ? &manager->_player->Object() : nullptr;
  if (!icon || !player) return;

  // The row ahead: the four platforms farthest along the course.
  std::vector<SceneObject*> platforms;
  engine.ForEachByType<BridgeGlass>(
      [&](BridgeGlass& glass) { platforms.push_back(&glass.Object()); });
  if (platforms.size() < 4) return;
  std::sort(platforms.begin(), platforms.end(), [](SceneObject* a, SceneObject* b) {
    return a->GetTransform().Position().z > b->GetTransform().Position().z;
  });
  platforms.resize(4);
  float z = platforms[0]->GetTransform().Position().z;
  // Rows lie 3 apart in z, so a gain of over 0.5 means a new row and not jitter in the same one.
  if (row_ == 0 || z > rowZ_ + 0.5f) {
    ++row_;
    rowZ_ = z;
  }

  Vec3 feet = player->GetTransform().Position();
  auto* animator = player->Get<Animator>();
  if (!animator || animator->CurrentState() != "Idle") return;
  for (SceneObject* p : platforms)
    if (p->GetTransform().Position().y < feet.y - 0.01f) return;

  // Integer division: with 5 rows, 5 / 2 is 2, so rows 1 and 2 are played right and row 3 is the
  // first wrong one.
  bool wrong = context.Goal() == BotGoal::Lose && row_ > manager->maxNumberOfPlatforms / 2;
  for (SceneObject* p : platforms) {
    // When playing right this skips every picture but the icon's; when losing it skips only the
    // icon's.
    if ((PictureOf(*p) == icon->sprite) == wrong) continue;
    if (!Near(feet, p->GetTransform().Position())) context.TapObject(*p);
    return;
  }
}

}  // namespace bf
