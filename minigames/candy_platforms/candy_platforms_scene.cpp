#include "minigames/candy_platforms/candy_platforms_scene.h"

#include <string>

#include "flow/timer_ui_controller.h"
#include "minigames/candy_platforms/candy_platforms_strategy.h"
#include "minigames/candy_platforms/jump_candy_platform_manager.h"
#include "minigames/candy_platforms/jump_to_controller.h"
#include "minigames/candy_platforms/move_to_controller.h"
#include "minigames/shared/bridge_glass.h"
#include "minigames/shared/falls.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"
#include "ui/local_ui_manager.h"

namespace bf {

namespace {

constexpr int kRows = 8;
constexpr int kRowSeconds = 4;
constexpr float kRowStep = JumpCandyPlatformManager::kRowStep;
constexpr float kSlotX[] = {-1.65f, -0.55f, 0.55f, 1.65f};
constexpr float kPlatformSize = 0.95f;
constexpr float kPlatformDepth = 0.4f;
constexpr const char* kShapes[] = {"cookie_circle", "cookie_triangle", "cookie_star",
                                   "cookie_umbrella"};
constexpr Color kCandy[] = {{0.96f, 0.45f, 0.62f, 1},
                            {0.42f, 0.85f, 0.72f, 1},
                            {0.98f, 0.84f, 0.35f, 1},
                            {0.7f, 0.55f, 0.92f, 1}};
constexpr Color kFloor{0.98f, 0.72f, 0.8f, 1};
constexpr Color kFinish{0.98f, 0.95f, 0.88f, 1};
constexpr float kStartTextY = -420;
// The player starts on the platform of the row behind in this slot.
constexpr int kStartSlot = 1;

// A box of the scenery, named for what it is.
SceneObject& Box(Engine& e, const std::string& name, Vec3 position, Vec3 size, Color color) {
  SceneObject& box = parts::Ground(e, position, size, color);
  box.SetName(name);
  return box;
}

// A platform of shape `shape`: its object's origin is the middle of its top, where the player
// stands; the cookie picture on top shows its shape.
SceneObject& Platform(Engine& e, int index, int shape, Vec3 top, const Texture* picture) {
  SceneObject& platform = e.CreateObject("Platform " + std::to_string(index));
  platform.GetTransform().SetPosition(top);
  auto& collider = platform.Add<BoxCollider>(Vec3(kPlatformSize, kPlatformDepth, kPlatformSize));
  collider.center = {0, -kPlatformDepth / 2, 0};
  platform.Add<BridgeGlass>();

  SceneObject& candy = e.CreateObject("Candy", &platform);
  candy.GetTransform().SetLocalPosition({0, -kPlatformDepth / 2, 0});
  candy.GetTransform().SetLocalScale({kPlatformSize, kPlatformDepth, kPlatformSize});
  candy.Add<Renderer>(Primitive::Cylinder, kCandy[shape]);

  SceneObject& face = e.CreateObject("Picture", &platform);
  face.GetTransform().SetLocalPosition({0, 0.006f, 0});
  face.GetTransform().SetLocalScale({kPlatformSize * 0.92f, 0.01f, kPlatformSize * 0.92f});
  Material& material = face.Add<Renderer>(Primitive::Cylinder, kit::kWhite).material;
  material.shader = "unlit";
  material.mainTexture = picture;
  return platform;
}

void BuildCandyPlatformsScene(Engine& e) {
  // Looking well down from high up: the two rows lie between the countdown ring and the start
  // menu's buttons, and at the end the finish comes up below the ring.
  parts::MainCamera(e, {0, 8.5f, -2.5f}, {60, 0, 0}, Color{0.55f, 0.78f, 0.95f, 1});
  // A soft floor far below the course, so that a fall reads as one; the fallen player comes to
  // rest on it.
  CatchFalls(Box(e, "Floor", {0, -9, 14}, {60, 0.5f, 90}, kFloor));

  TimerUIController& timer = parts::Hud(e, "Stand on the shape shown before time runs out");
  // The rows fill the middle of the screen down to the menu's buttons: the call to tap stands in
  // the open sky above the far row.
  e.FindByType<LocalUIManager>()->startTextY = kStartTextY;
  SceneObject& hud = *timer.Object().Parent();
  SceneObject& managerObject = e.CreateObject("JumpCandyPlatformManager");
  auto& manager = managerObject.Add<JumpCandyPlatformManager>();
  manager.timer = Ref<TimerUIController>(timer);
  manager.maxNumberOfPlatforms = kRows;
  manager._timeBetweenMovingPlatforms = kRowSeconds;

  // Platforms 0 to 3 make the first row to choose in, 4 to 7 the row behind, where the player
  // starts.
  for (int shape = 0; shape < 4; ++shape)
    manager._icons.push_back(e.Textures().Get(kShapes[shape]));
  for (int row = 0; row < 2; ++row)
    for (int shape = 0; shape < 4; ++shape) {
      Vec3 top{kSlotX[shape], 0, row == 0 ? kRowStep : 0.0f};
      SceneObject& platform = Platform(e, 4 * row + shape, shape, top, manager._icons[shape]);
      (row == 0 ? manager._platforms : manager._previousPlatforms).emplace_back(platform);
    }

  // Where the next row would stand: the finish comes up on screen where every row did.
  float finishZ = kRowStep * static_cast<float>(kRows) + 2.0f;
  Box(e, "Finish", {0, -0.25f, finishZ + 1.0f}, {6.4f, 0.5f, 3.4f}, kFinish);
  for (float x : {-3.0f, 3.0f})
    Box(e, "Finish Post", {x, 1.0f, finishZ + 1.6f}, {0.2f, 2.0f, 0.2f}, kit::kPink);
  Box(e, "Finish Banner", {0, 2.1f, finishZ + 1.6f}, {6.2f, 0.35f, 0.12f}, kit::kGold);

  SceneObject& player = parts::Character(e, {kSlotX[kStartSlot], 0, 0}, 0.6f);
  MakeFallingCharacter(player);
  manager._player = Ref<JumpToController>(player.Add<JumpToController>());
  player.Add<MoveToController>();

  // The safe shape in a ring that empties with the row's countdown, the seconds beside it.
  SceneObject& countdown = kit::Group(e, hud, "Countdown", {0, -500}, {330, 330});
  Image& rim = kit::Panel(e, countdown, "TimeRemainingRim", {0, 0}, {330, 330}, kit::kPanel, false);
  rim.cornerRadius = 165;
  Image& fill = kit::Panel(e, countdown, "TimeRemaining", {0, 0}, {310, 310}, kit::kPink, false);
  fill.cornerRadius = 155;
  fill.filled = true;
  fill.fillMethod = FillMethod::Radial360;
  Image& face =
      kit::Panel(e, countdown, "SelectedIconFace", {0, 0}, {250, 250}, kit::kWhite, false);
  face.cornerRadius = 125;
  Image& icon = kit::Panel(e, countdown, "SelectedIcon", {0, 0}, {230, 230}, kit::kWhite, false,
                           manager._icons[0]);
  Label& seconds = kit::Text(e, countdown, "TimeRemainingText", std::to_string(kRowSeconds),
                             {270, 0}, {160, 130}, 110, kit::kWhite);
  manager._timeRemainingUI = Ref<Image>(fill);
  manager._timeRemainingUIText = Ref<Label>(seconds);
  manager._selectedIconUI = Ref<Image>(icon);

  parts::Closing(e, {0, 1.5f, finishZ + 1.0f});
}

}  // namespace

GameScene CandyPlatformsScene() {
  return {"CandyPlatforms", BuildCandyPlatformsScene, PlayedBy<CandyPlatformsStrategy>()};
}

}  // namespace bf
