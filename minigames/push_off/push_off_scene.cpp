#include "minigames/push_off/push_off_scene.h"

#include <string>

#include "characters/figure_animations.h"
#include "flow/timer_ui_controller.h"
#include "minigames/push_off/push_game_manager.h"
#include "minigames/push_off/push_off_strategy.h"
#include "minigames/shared/push_game_trigger.h"
#include "minigames/shared/zone_contestants.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "scenes/figure.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"

namespace bf {

namespace {

// The platform runs along x from -kEdge to +kEdge; the board stands in its middle. The
// player's team pushes from -x (the left of the screen) towards the opponents' edge at +x:
// the push direction is +1, as the pushing pose's lean (forward for a positive "direction")
// wants it for the team whose push moves the line.
constexpr float kEdge = 3.5f;
constexpr int kPushDirection = 1;
// Where each team's members stand from the board (the first nearest), and in which row: a
// little apart, so that they go over the edge one after another.
constexpr float kFromBoard[] = {0.6f, 0.85f, 1.1f};
constexpr float kRow[] = {-0.9f, 0, 0.9f};

constexpr Color kSky{0.62f, 0.8f, 0.95f, 1};
constexpr Color kPlatform{0.78f, 0.72f, 0.62f, 1};
constexpr Color kPit{0.08f, 0.1f, 0.2f, 1};
constexpr Color kBoard{0.62f, 0.42f, 0.24f, 1};
constexpr Color kOpponentSuit{0.78f, 0.22f, 0.2f, 1};

// A zone beyond one edge (side -1 or +1): a contestant whose middle passes the edge is in it.
PushGameTrigger& EdgeZone(Engine& e, const char* name, float side) {
  SceneObject& zone = e.CreateObject(name);
  constexpr float kDepth = 3;
  zone.GetTransform().SetPosition({side * (kEdge + 0.3f + kDepth / 2), 0, 0});
  zone.Add<BoxCollider>(Vec3(kDepth, 8, 6)).isTrigger = true;
  return zone.Add<PushGameTrigger>();
}

void BuildPushOffScene(Engine& e) {
  parts::MainCamera(e, {0, 3.0f, -12.5f}, {12, 0, 0}, kSky);
  // The platform needs no collider: its contestants are held until they fall off it.
  parts::Ground(e, {0, -0.4f, 0}, {2 * kEdge, 0.8f, 3.2f}, kPlatform);
  // Far below, the floor of the drop catches whoever falls.
  parts::Ground(e, {0, -7.5f, 4}, {60, 1, 40}, kPit).Add<BoxCollider>();

  TimerUIController& timer = parts::Hud(e, "Tap fast to push them off!");
  SceneObject& hud = *timer.Object().Parent();
  kit::Text(e, hud, "ForceLabel", "FORCE", {0, 520}, {400, 70}, 50, kit::kWhite);
  Image& back = kit::Panel(e, hud, "ForceFillBack", {0, 600}, {780, 80}, kit::kPanel, false);
  back.cornerRadius = 40;
  Image& fill = kit::Panel(e, hud, "forceFill", {0, 600}, {760, 60}, kit::kGold, false);
  fill.cornerRadius = 30;
  fill.filled = true;
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillAmount = 0;

  SceneObject& board = e.CreateObject("Board");
  board.GetTransform().SetPosition({0, 0.9f, 0});
  board.GetTransform().SetLocalScale({0.16f, 1.8f, 2.9f});
  board.Add<Renderer>(Primitive::Box, kBoard);

  SceneObject& managerObject = e.CreateObject("PushGameManager");
  PushGameManager& manager = managerObject.Add<PushGameManager>();
  manager.timer = Ref<TimerUIController>(timer);
  manager.wall = Ref<SceneObject>(board);
  manager.forceFill = Ref<Image>(fill);
  manager.normalDirection = kPushDirection;
  manager.animationName = "pushing";

  auto animations = figure::MakeAnimations(manager.animationName);
  const float team = -static_cast<float>(kPushDirection);  // the player's side of the board
  for (int i = 0; i < 3; ++i) {
    Vec3 at{team * kFromBoard[i], 0, kRow[i]};
    SceneObject* player = nullptr;
    if (i == 0) {
      player = &parts::Character(e, at, 1.0f, animations);
      player->SetName("Player");
    } else {
      player = &parts::Figure(e, {.name = "Player " + std::to_string(i + 1),
                                  .look = parts::ContestantLook(i),
                                  .animations = animations});
      player->GetTransform().SetPosition(at);
    }
    // Facing the board.
    player->GetTransform().SetEulerAngles({0, -team * 90, 0});
    MakeZoneContestant(*player);
    manager.RightSide.emplace_back(*player);

    parts::FigureLook look = parts::ContestantLook(i + 3);
    look.suit = kOpponentSuit;
    SceneObject& opponent = parts::Figure(
        e, {.name = "AI " + std::to_string(i + 1), .look = look, .animations = animations});
    opponent.GetTransform().SetPosition({-team * kFromBoard[i], 0, kRow[i]});
    opponent.GetTransform().SetEulerAngles({0, team * 90, 0});
    MakeZoneContestant(opponent);
    manager.LeftSide.emplace_back(opponent);
  }
  manager._triggersCollider.emplace_back(EdgeZone(e, "EdgeZoneLeft", -1));
  manager._triggersCollider.emplace_back(EdgeZone(e, "EdgeZoneRight", 1));

  parts::Closing(e, {0, 2.5f, 0});
}

}  // namespace

GameScene PushOffScene() {
  return {"PushOff", BuildPushOffScene, PlayedBy<PushOffStrategy>()};
}

}  // namespace bf
