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
// The hole, straight ahead of the spot: a marble must roll about 4.8 units to reach it, which
// takes a quick flick (a touch of about 0.15 s or shorter).
constexpr float kHoleDistance = 5.5f;
constexpr float kHoleSize = 0.9f;
constexpr float kLaneEnd = 14;
constexpr float kLaneWidth = 2.4f;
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
void Solid(Engine& e, const char* name, Vec3 position, Vec3 size, Color color) {
  parts::Ground(e, position, size, color).Add<BoxCollider>().Object().SetName(name);
}

void BuildMarblesScene(Engine& e) {
  parts::MainCamera(e, {0, 4.4f, -4.8f}, {30, 0, 0}, kSky);
  const float laneStart = -2;
  const float laneLength = kLaneEnd - laneStart;
  Solid(e, "Floor", {0, kFloorTop - 0.25f, laneStart + laneLength / 2},
        {kLaneWidth, 0.5f, laneLength}, kSand);
  for (float side : {-1.0f, 1.0f})
    Solid(e, side < 0 ? "RailLeft" : "RailRight",
          {side * (kLaneWidth / 2 + 0.1f), kFloorTop + 0.15f, laneStart + laneLength / 2},
          {0.2f, 0.3f, laneLength}, kRail);
  Solid(e, "Backstop", {0, kFloorTop + 0.3f, kLaneEnd + 0.3f}, {kLaneWidth + 0.4f, 0.6f, 0.6f},
        kRail);

  // The hole: a dark disc in the floor, and the zone above it that a marble rolls into.
  SceneObject& hole = e.CreateObject("Hole");
  hole.GetTransform().SetPosition({0, kFloorTop + 0.005f, kHoleDistance});
  hole.GetTransform().SetLocalScale({kHoleSize, 0.01f, kHoleSize});
  hole.Add<Renderer>(Primitive::Cylinder, kHole).material.shader = "unlit";
  SceneObject& target = e.CreateObject("PushGameTrigger");
  target.GetTransform().SetPosition({0, kFloorTop + 0.4f, kHoleDistance});
  target.Add<BoxCollider>(Vec3(kHoleSize, 0.8f, kHoleSize)).isTrigger = true;
  PushGameTrigger& trigger = target.Add<PushGameTrigger>();

  TimerUIController& timer = parts::Hud(e, "Flick the marble into the hole!");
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
