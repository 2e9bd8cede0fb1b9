#include "minigames/glass_bridge/bridge_scene.h"

#include <string>

#include "flow/timer_ui_controller.h"
#include "minigames/glass_bridge/bridge_game.h"
#include "minigames/glass_bridge/bridge_strategy.h"
#include "minigames/shared/bridge_glass.h"
#include "minigames/shared/falls.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"

namespace bf {

namespace {

constexpr int kRows = 8;
constexpr float kFirstRowZ = 2.2f;
constexpr float kRowStep = 2.0f;
constexpr float kPaneX = 0.7f;
constexpr Vec3 kPaneSize{1.1f, 0.06f, 1.5f};
constexpr Color kGlass{0.72f, 0.9f, 1.0f, 0.5f};
constexpr Color kSteel{0.32f, 0.34f, 0.4f, 1};
constexpr Color kDeck{0.62f, 0.42f, 0.3f, 1};
constexpr Color kDepths{0.05f, 0.08f, 0.16f, 1};
// See-through enough that the player shows behind them.
constexpr Color kButton{0.05f, 0.62f, 0.58f, 0.8f};
// High and looking well down, with a wide view: during the reveal every row and the far
// platform lie between the HUD's top bar and the jump buttons.
constexpr Vec3 kCameraAbovePlayer{0, 8.5f, -BridgeGame::kCameraBehind};
constexpr Vec3 kCameraAngles{46, 0, 0};
constexpr float kCameraView = 72.0f;

float RowZ(int row) {
  return kFirstRowZ + kRowStep * static_cast<float>(row);
}

// A box of the scenery, named for what it is.
SceneObject& Box(Engine& e, const std::string& name, Vec3 position, Vec3 size, Color color) {
  SceneObject& box = parts::Ground(e, position, size, color);
  box.SetName(name);
  return box;
}

SceneObject& Pane(Engine& e, int index, Vec3 position) {
  SceneObject& pane = Box(e, "Glass " + std::to_string(index), position, kPaneSize, kGlass);
  pane.Add<BoxCollider>();
  pane.Add<BridgeGlass>();
  return pane;
}

// A pane in six pieces, laid out in the pane's unit box; the copy takes the pane's scale.
SceneObject& BrokenGlass(Engine& e) {
  SceneObject& root = e.CreateObject("Broken Glass");
  int piece = 0;
  for (float x : {-1.0f / 3, 0.0f, 1.0f / 3})
    for (float z : {-0.25f, 0.25f}) {
      SceneObject& shard = e.CreateObject("Shard " + std::to_string(piece++), &root);
      shard.GetTransform().SetLocalPosition({x, 0, z});
      shard.GetTransform().SetLocalScale({0.3f, 1, 0.46f});
      shard.GetTransform().SetLocalEulerAngles({0, 7.0f * static_cast<float>(piece), 0});
      shard.Add<Renderer>(Primitive::Box, kGlass);
      shard.Add<BoxCollider>();
      shard.Add<Rigidbody>().mass = 0.25f;
    }
  return root;
}

void BuildGlassBridgeScene(Engine& e) {
  parts::MainCamera(e, kCameraAbovePlayer, kCameraAngles, Color{0.42f, 0.6f, 0.86f, 1})
      .Get<Camera>()
      ->fieldOfView = kCameraView;
  // Far below, so that a fall reads as one; the fallen player and the shards come to rest on it.
  CatchFalls(Box(e, "Depths", {0, -14, 9}, {60, 0.5f, 80}, kDepths));

  TimerUIController& timer = parts::Hud(e, "Remember the green panes, then cross");
  SceneObject& hud = *timer.Object().Parent();
  SceneObject& managerObject = e.CreateObject("BridgeGame");
  BridgeGame& game = managerObject.Add<BridgeGame>();
  game.timer = Ref<TimerUIController>(timer);

  float lastZ = RowZ(kRows - 1);
  float farZ = lastZ + 2.4f;
  Box(e, "Near Platform", {0, -0.25f, -0.7f}, {3.4f, 0.5f, 2.6f}, kDeck);
  Box(e, "Far Platform", {0, -0.25f, farZ + 0.6f}, {3.4f, 0.5f, 2.6f}, kDeck);
  // The frame the panes rest on: a beam under each outer edge and one down the middle.
  float frameLength = lastZ - kFirstRowZ + kPaneSize.z + 0.4f;
  float frameZ = (kFirstRowZ + lastZ) * 0.5f;
  for (float x : {-kPaneX - kPaneSize.x * 0.5f, 0.0f, kPaneX + kPaneSize.x * 0.5f})
    Box(e, "Beam", {x, -0.09f, frameZ}, {0.12f, 0.12f, frameLength}, kSteel);
  for (int r = 0; r < kRows; ++r)
    for (int side = 0; side < 2; ++side)
      game._glass.emplace_back(Pane(e, 2 * r + side, {side == 0 ? -kPaneX : kPaneX, 0, RowZ(r)}));

  SceneObject& end = e.CreateObject("EndPoint");
  end.GetTransform().SetPosition({0, 0, farZ + 0.2f});
  game.endPoint = Ref<SceneObject>(end);
  game._brokenGlass = Template{BrokenGlass};

  SceneObject& player = parts::Character(e, {0, 0, 0}, 0.6f);
  MakeFallingCharacter(player);
  game.Player = Ref<SceneObject>(player);

  game._leftButton = Ref<Button>(
      kit::MakeButton(e, hud, "leftButton", "LEFT", {-330, 700}, {300, 140}, kButton, 60));
  game._rightButton = Ref<Button>(
      kit::MakeButton(e, hud, "rightButton", "RIGHT", {330, 700}, {300, 140}, kButton, 60));

  parts::Closing(e, {0, 1.5f, farZ + 0.5f});
}

}  // namespace

GameScene GlassBridgeScene() {
  return {"GlassBridge", BuildGlassBridgeScene, PlayedBy<GlassBridgeStrategy>()};
}

}  // namespace bf
