#include "minigames/marbles/marbles_scene.h"

#include <string>

#include "flow/timer_ui_controller.h"
#include "minigames/marbles/marble_throw_manager.h"
#include "minigames/marbles/marbles_strategy.h"
#include "minigames/shared/push_game_trigger.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"

namespace bf {

namespace {

constexpr float kMarbleRadius = 0.25f;
// The floor's top, where a marble waiting at the spot rests.
constexpr float kFloorTop = MarbleThrowManager::kMarbleSpot.y - kMarbleRadius;
// The hole: an opening in the lane straight ahead of the spot, over a pit. A marble rolling
// in slowly enough drops into it; one going too fast flies over the opening. Placed and sized
// so that a flick of about 0.1 to 0.3 s drops in: a shorter jab flies over, a longer touch
// stops short.
constexpr float kHoleDistance = 1.7f;
constexpr float kHoleSize = 1.7f;
constexpr float kPitDepth = 0.6f;
// Past the lane's end a gutter catches what flew over the hole, so that nothing rebounds from
// the backstop into the hole.
constexpr float kLaneEnd = 9;
constexpr float kGutterLength = 1;
constexpr float kGutterDepth = 1.5f;
// The lane's slabs reach down to the gutter's floor: nothing rolls under them.
constexpr float kFloorThickness = kGutterDepth;
constexpr float kLaneWidth = 2.4f;
// What is seen of the lane's end: a back wall and the gutter's sides this high over the lane,
// above where a jabbed marble strikes it; the solids behind reach higher and deeper, unseen.
constexpr float kBackWallHeight = 1.0f;
constexpr float kBackWallThickness = 0.3f;
constexpr int kMarbles = 3;

constexpr Color kSky{0.6f, 0.78f, 0.93f, 1};
constexpr Color kSand{0.86f, 0.76f, 0.56f, 1};
constexpr Color kRail{0.6f, 0.44f, 0.3f, 1};
constexpr Color kHole{0.12f, 0.09f, 0.07f, 1};
constexpr Color kGlass{0.2f, 0.55f, 0.95f, 1};

// Marble n of the scene, from 1: "Player Marble n", so that the target reports it and a script
// can tell the marbles apart.
SceneObject& MakeMarble(Engine& e, int n) {
  SceneObject& marble = e.CreateObject("Player Marble " + std::to_string(n));
  marble.GetTransform().SetLocalScale(Vec3(2 * kMarbleRadius));
  marble.Add<Renderer>(Primitive::Sphere, kGlass);
  marble.Add<SphereCollider>(0.5f);
  marble.Add<Rigidbody>().isKinematic = true;
  return marble;
}

// A solid box the marbles roll on or bounce off.
SceneObject& Solid(Engine& e, const char* name, Vec3 position, Vec3 size, Color color) {
  SceneObject& o = parts::Ground(e, position, size, color);
  o.Add<BoxCollider>();
  o.SetName(name);
  return o;
}

// A solid that stops marbles without being seen: a low wall in front of it is its look.
void Unseen(SceneObject& solid) {
  if (auto* look = solid.Get<Renderer>()) look->enabled = false;
}

// A slab of the lane from z0 to z1 and from x0 to x1, its top at `top`.
void Slab(Engine& e, const char* name, float x0, float x1, float z0, float z1, float top,
          float thickness, Color color) {
  Solid(e, name, {(x0 + x1) / 2, top - thickness / 2, (z0 + z1) / 2}, {x1 - x0, thickness, z1 - z0},
        color);
}

void BuildMarblesScene(Engine& e) {
  parts::MainCamera(e, {0, 4.4f, -4.8f}, {30, 0, 0}, kSky);
  const float laneStart = -2;
  const float half = kLaneWidth / 2;
  const float holeNear = kHoleDistance - kHoleSize / 2;
  const float holeFar = kHoleDistance + kHoleSize / 2;
  const float gutterEnd = kLaneEnd + kGutterLength;
  // The lane is laid around the opening: before it, after it and on both sides of it.
  Slab(e, "Floor", -half, half, laneStart, holeNear, kFloorTop, kFloorThickness, kSand);
  Slab(e, "FloorBeyond", -half, half, holeFar, kLaneEnd, kFloorTop, kFloorThickness, kSand);
  Slab(e, "FloorLeft", -half, -kHoleSize / 2, holeNear, holeFar, kFloorTop, kFloorThickness, kSand);
  Slab(e, "FloorRight", kHoleSize / 2, half, holeNear, holeFar, kFloorTop, kFloorThickness, kSand);
  Slab(e, "Pit", -kHoleSize / 2, kHoleSize / 2, holeNear, holeFar, kFloorTop - kPitDepth, 0.4f,
       kHole);
  Slab(e, "Gutter", -half, half, kLaneEnd, gutterEnd, kFloorTop - kGutterDepth, 0.4f, kRail);
  for (float side : {-1.0f, 1.0f})
    Solid(e, side < 0 ? "RailLeft" : "RailRight",
          {side * (half + 0.1f), kFloorTop + 0.15f - kPitDepth / 2, (laneStart + kLaneEnd) / 2},
          {0.2f, 0.3f + kPitDepth, kLaneEnd - laneStart}, kRail);
  // The gutter is walled in as high as the backstop, deep enough that a marble arriving fast
  // passes over those already lying in it: whatever falls in stays there.
  const float backstopBottom = kFloorTop - kGutterDepth - 0.4f;
  const float backstopTop = kFloorTop + 2.5f;
  const float wallHeight = backstopTop - backstopBottom;
  for (float side : {-1.0f, 1.0f})
    Unseen(Solid(
        e, side < 0 ? "GutterLeft" : "GutterRight",
        {side * (half + 0.1f), (backstopBottom + backstopTop) / 2, (kLaneEnd + gutterEnd) / 2},
        {0.2f, wallHeight, kGutterLength}, kRail));
  // Deep enough that the fastest jab, a touch of one frame at the highest frame rate, does not
  // pass through it in one physics step.
  constexpr float kBackstopDepth = 20;
  Unseen(Solid(e, "Backstop",
               {0, (backstopBottom + backstopTop) / 2, gutterEnd + kBackstopDepth / 2},
               {kLaneWidth + 0.4f, wallHeight, kBackstopDepth}, kRail));
  // Their look: the gutter walled in low at its sides and end, like the lane's rails.
  const float seenTop = kFloorTop + kBackWallHeight;
  const float seenHeight = seenTop - backstopBottom;
  for (float side : {-1.0f, 1.0f})
    parts::Ground(e,
                  {side * (half + 0.1f), (backstopBottom + seenTop) / 2,
                   (kLaneEnd + gutterEnd + kBackWallThickness) / 2},
                  {0.2f, seenHeight, kGutterLength + kBackWallThickness}, kRail)
        .SetName(side < 0 ? "GutterLeftWall" : "GutterRightWall");
  parts::Ground(e, {0, (backstopBottom + seenTop) / 2, gutterEnd + kBackWallThickness / 2},
                {kLaneWidth + 0.4f, seenHeight, kBackWallThickness}, kRail)
      .SetName("BackWall");
  // Far below, the colour of the sky: whatever still leaves the lane lands there and rests,
  // and never falls for ever.
  SceneObject& catcher = parts::Ground(e, {0, kFloorTop - 12, 0}, {400, 1, 400}, kSky);
  catcher.Add<BoxCollider>();
  catcher.SetName("Catcher");
  if (auto* look = catcher.Get<Renderer>()) look->material.shader = "unlit";

  // The target fills the bottom of the pit: a marble counts once it has dropped in, well
  // below the lane's surface, never while it passes over the opening.
  SceneObject& target = e.CreateObject("PushGameTrigger");
  target.GetTransform().SetPosition({0, kFloorTop - kPitDepth + 0.125f, kHoleDistance});
  target.Add<BoxCollider>(Vec3(kHoleSize, 0.25f, kHoleSize)).isTrigger = true;
  PushGameTrigger& trigger = target.Add<PushGameTrigger>();

  TimerUIController& timer = parts::Hud(e, "Flick the marble into the hole, not too hard!");
  SceneObject& hud = *timer.Object().Parent();
  SceneObject& managerObject = e.CreateObject("MarbleThrowManager");
  MarbleThrowManager& manager = managerObject.Add<MarbleThrowManager>();
  manager.timer = Ref<TimerUIController>(timer);
  manager._trigger = Ref<PushGameTrigger>(trigger);
  manager._marbleTemplate = Template{
      [made = 0](Engine& engine) mutable -> SceneObject& { return MakeMarble(engine, ++made); }};
  for (int i = 0; i < kMarbles; ++i) {
    float x = 170.0f * static_cast<float>(i - (kMarbles - 1) / 2);
    Image& slot = kit::Panel(e, hud, "Marble " + std::to_string(i), {x, 620}, {130, 130},
                             Color{1, 1, 1, 0.25f}, false);
    slot.cornerRadius = 65;
    kit::Panel(e, slot.Object(), "MarbleIcon " + std::to_string(i), {0, 0}, {100, 100}, kGlass,
               false)
        .cornerRadius = 50;
    manager._marblesUI.emplace_back(slot);
  }

  // The player watches from beside the line, wearing the hat chosen in the shop.
  parts::Character(e, {-0.75f, kFloorTop, -0.5f}, 0.55f);
  parts::Closing(e, {0, 2, kHoleDistance});
}

}  // namespace

GameScene MarblesScene() {
  return {"Marbles", BuildMarblesScene, PlayedBy<MarblesStrategy>()};
}

}  // namespace bf
