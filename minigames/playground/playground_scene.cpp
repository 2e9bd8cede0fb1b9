#include "minigames/playground/playground_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "flow/timer_ui_controller.h"
#include "minigames/playground/build_city_protectors_manager.h"
#include "minigames/playground/build_city_retention_manager.h"
#include "minigames/playground/camera_movement.h"
#include "minigames/playground/clear_of_screen_buttons.h"
#include "minigames/playground/player_control.h"
#include "minigames/playground/playground_strategy.h"
#include "platform/anim/animator.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/services/banner_strip.h"
#include "platform/ui/canvas.h"
#include "platform/ui/floating_joystick.h"
#include "platform/ui/image.h"
#include "platform/ui/world_anchor.h"
#include "scenes/hud_widgets.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"

namespace bf {

namespace {

struct Purchase {
  const char* message;
  int price;
  Vec3 position;
  Primitive shape;
  Vec3 size;
  Color color;
};

// What the playground sells, in the order of its saved list. All of it in the first view,
// each button just above its object on the screen and clear of the hint and the screen
// buttons below.
constexpr Purchase kPurchases[] = {
    {"Bench", 200, {-5, 0.5f, 1.5f}, Primitive::Box, {3.2f, 1, 1.1f}, {0.6f, 0.4f, 0.25f, 1}},
    {"Tree", 150, {5.5f, 1.6f, 0}, Primitive::Sphere, {3.2f, 3.2f, 3.2f}, {0.2f, 0.6f, 0.3f, 1}},
    {"Fountain",
     400,
     {0, 0.5f, -4.5f},
     Primitive::Cylinder,
     {3.6f, 1, 3.6f},
     {0.5f, 0.7f, 0.95f, 1}},
    {"Swing", 300, {-5.5f, 1.5f, -10.5f}, Primitive::Box, {3.4f, 3, 0.6f}, {0.95f, 0.5f, 0.2f, 1}},
    {"Slide", 500, {5.5f, 0.8f, -11}, Primitive::Box, {1.4f, 1.6f, 4.2f}, {0.95f, 0.3f, 0.5f, 1}},
};

// The ground the camera pans over: wide enough that it fills the view at every limit.
constexpr Vec3 kGroundCenter{0, -0.2f, -9};
constexpr Vec3 kGroundSize{46, 0.4f, 62};
constexpr Vec3 kCameraStart{0, CameraMovement::kHeight, -6};
constexpr Vec2 kTagSize{440, 96};
// The floating stick comes up in the lower third of the screen; drags elsewhere pan.
constexpr ScreenRect kStickRegion{{540, 1600}, {1080, 640}};

// The walker: a figure of twice the usual size, and its mover's radius and height.
constexpr float kWalkerScale = 2.0f;
constexpr float kWalkerRadius = 0.3f * kWalkerScale;
constexpr float kWalkerHeight = 1.8f * kWalkerScale;

// Where the hedges' inner faces stand: what the camera shows of the walker's height, above the
// banner at the bottom of the screen, when it is panned to its limits, so that the walker can
// never walk out of the view, head included.
struct Walkable {
  float xEdge, zNear, zFar;
};
Walkable WalkableArea(const Camera& camera) {
  const float halfDepth =
      (CameraMovement::kHeight - kWalkerHeight) * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const float halfWidth = halfDepth * kScreenWidth / kScreenHeight;
  const float banner = 2 * halfDepth * kBannerHeight / kScreenHeight;
  return {CameraMovement::kLimitsX.y + halfWidth, CameraMovement::kLimitsZ.x - halfDepth + banner,
          CameraMovement::kLimitsZ.y + halfDepth};
}

// The hedges round the park keep the walker where the view can follow it; paths and a sandpit
// show where the view has gone.
void Grounds(Engine& e, const Camera& camera) {
  parts::Ground(e, kGroundCenter, kGroundSize, Color{0.45f, 0.75f, 0.35f, 1});
  struct Piece {
    const char* name;
    Vec3 position, size;
    Color color;
    bool solid;
  };
  const Color path{0.85f, 0.78f, 0.6f, 1};
  const Color hedge{0.15f, 0.45f, 0.22f, 1};
  // Each hedge is a unit thick, its inner face on the walkable area's edge.
  const Walkable area = WalkableArea(camera);
  float xEdge = area.xEdge + 0.5f;
  float zNear = area.zNear - 0.5f;
  float zFar = area.zFar + 0.5f;
  float zMiddle = (area.zNear + area.zFar) / 2;
  float zLength = area.zFar - area.zNear + 2;
  const Piece pieces[] = {
      {"PathAcross", {0, 0.01f, -7.5f}, {2 * area.xEdge, 0.02f, 2.2f}, path, false},
      {"PathAlong", {0, 0.01f, zMiddle}, {2.2f, 0.02f, area.zFar - area.zNear}, path, false},
      {"Sandpit", {-13, 0.05f, -26}, {7, 0.1f, 5}, {0.95f, 0.85f, 0.55f, 1}, false},
      {"Pond", {12, 0.03f, -28}, {8, 0.06f, 6}, {0.35f, 0.6f, 0.9f, 1}, true},
      {"Flowers", {-14, 0.1f, 10}, {5, 0.2f, 3}, {0.95f, 0.45f, 0.65f, 1}, false},
      {"HedgeLeft", {-xEdge, 0.6f, zMiddle}, {1, 1.2f, zLength}, hedge, true},
      {"HedgeRight", {xEdge, 0.6f, zMiddle}, {1, 1.2f, zLength}, hedge, true},
      {"HedgeNear", {0, 0.6f, zNear}, {2 * xEdge + 1, 1.2f, 1}, hedge, true},
      {"HedgeFar", {0, 0.6f, zFar}, {2 * xEdge + 1, 1.2f, 1}, hedge, true},
  };
  for (const Piece& p : pieces) {
    SceneObject& o = e.CreateObject(p.name);
    o.GetTransform().SetPosition(p.position);
    o.GetTransform().SetLocalScale(p.size);
    o.Add<Renderer>(Primitive::Box, p.color);
    if (p.solid) o.Add<BoxCollider>();
  }
}

// The player's figure, walked by the stick under the HUD.
FloatingJoystick& Walker(Engine& e, SceneObject& hud) {
  FloatingJoystick& stick = parts::Joystick(e, hud, kStickRegion);
  kit::Text(e, hud, "WalkHint", "Drag down here to walk, above to look around",
            kit::FromScreenCenter({540, 1550}), {1000, 50}, 36, Color{1, 1, 1, 0.85f});
  SceneObject& character = parts::Character(e, {0, 0, -7.5f}, kWalkerScale);
  auto& mover =
      character.Add<CharacterMover>(kWalkerRadius / kWalkerScale, kWalkerHeight / kWalkerScale);
  mover.center = {0, 0.9f, 0};
  auto& control = character.Add<PlayerControl>();
  control.floatingJoystick = Ref<FloatingJoystick>(stick);
  control.charController = Ref<CharacterMover>(mover);
  control.animator = Ref<Animator>(character.Get<Animator>());
  return stick;
}

void BuildPlaygroundScene(Engine& e) {
  SceneObject& camera =
      parts::MainCamera(e, kCameraStart, {90, 0, 0}, Color{0.55f, 0.8f, 0.95f, 1});
  auto& pan = camera.Add<CameraMovement>();
  Grounds(e, *camera.Get<Camera>());
  TimerUIController& hudTimer = parts::Hud(e, "Build your playground", /*withTimer=*/false);
  pan._joystick = Ref<FloatingJoystick>(Walker(e, *hudTimer.Object().Parent()));

  SceneObject& managerObject = e.CreateObject("PlaygroundManager");
  auto& manager = managerObject.Add<BuildCityRetentionManager>();

  SceneObject& canvas = kit::Canvas(e, "PlaygroundCanvas", sort_order::kHud + 2);
  std::vector<ClearOfScreenButtons*> tags;
  std::vector<BuildCityProtectorsManager*> sellers;
  for (const Purchase& p : kPurchases) {
    // The world button carries the bare message as its name, so the object itself does not.
    SceneObject& object = e.CreateObject(std::string(p.message) + "Object");
    object.GetTransform().SetPosition(p.position);
    object.GetTransform().SetLocalScale(p.size);
    object.Add<Renderer>(p.shape, p.color);
    object.Add<BoxCollider>();
    object.SetActive(false);

    SceneObject& placeholder = e.CreateObject(std::string(p.message) + "Placeholder");
    placeholder.GetTransform().SetPosition({p.position.x, 0.03f, p.position.z});
    placeholder.GetTransform().SetLocalScale({p.size.x + 0.4f, 0.06f, p.size.z + 0.4f});
    placeholder.Add<Renderer>(Primitive::Box, Color{0.85f, 0.85f, 0.8f, 0.6f});

    // The world button is named by its message; its label is its first child.
    // Every tag the same size, wide enough for the longest, so all read alike.
    Button& button = kit::MakeButton(e, canvas, p.message, "", {0, 0}, kTagSize, kit::kInk, 40);
    auto& anchor = button.Object().Add<WorldAnchor>();
    anchor.target = Ref<SceneObject>(placeholder);
    // Above the object on the screen of the camera looking down.
    anchor.worldOffset = {0, 0, p.size.z / 2 + 1.4f};
    tags.push_back(&button.Object().Add<ClearOfScreenButtons>());

    SceneObject& seller = e.CreateObject(std::string(p.message) + "Seller");
    auto& protector = seller.Add<BuildCityProtectorsManager>();
    protector._button = Ref<Button>(button);
    protector._itemPrice = p.price;
    protector._buttonMessage = p.message;
    protector._gmToUnlock = Ref<SceneObject>(object);
    protector._gmToHide = Ref<SceneObject>(placeholder);
    manager._objs.emplace_back(protector);
    sellers.push_back(&protector);
  }

  manager._goBackButton = Ref<Button>(kit::MakeButton(
      e, canvas, "goBackButton", "Back to challenges", {0, 700}, {620, 140}, kit::kPink, 56));
  // The hint sits below the world buttons, so every object can be bought while it shows.
  SceneObject& hint = kit::Group(e, canvas, "PlaygroundHint", {0, 420}, {900, 260});
  kit::Panel(e, hint, "PlaygroundHintPanel", {0, 0}, {900, 260}, kit::kPanel);
  kit::Text(e, hint, "PlaygroundHintText", "Spend your money on the playground!", {0, -60},
            {840, 90}, 50, kit::kWhite);
  manager._continueButton = Ref<Button>(kit::MakeButton(
      e, hint, "playgroundContinueButton", "Continue", {0, 60}, {380, 110}, kit::kTeal, 52));
  manager._continueTutUI = Ref<SceneObject>(hint);

  // Drawn over the tags: it lasts a moment, and a tag under it needs no folding.
  Image& note = kit::Panel(e, canvas, "NotEnoughMoney", {0, -600}, {640, 110}, kit::kPanel, false);
  note.cornerRadius = 55;
  kit::Text(e, note.Object(), "NotEnoughMoneyText", "Not enough coins", {0, 0}, {600, 90}, 52,
            kit::kGold);
  note.Object().SetActive(false);
  for (BuildCityProtectorsManager* seller : sellers)
    seller->_notEnoughMoney = Ref<SceneObject>(note.Object());

  // The tags fold away where the view pans them under the screen's own buttons and labels.
  std::vector<Ref<SceneObject>> fixed = {Ref<SceneObject>(manager._goBackButton->Object()),
                                         Ref<SceneObject>(hint)};
  for (const char* name : {"TopBar", "WalkHint"})
    if (SceneObject* o = e.FindObjectByName(name)) fixed.emplace_back(*o);
  for (ClearOfScreenButtons* tag : tags)
    tag->fixed = fixed;
}

}  // namespace

GameScene PlaygroundScene() {
  return {"Playground", BuildPlaygroundScene, PlayedBy<PlaygroundStrategy>()};
}

}  // namespace bf
