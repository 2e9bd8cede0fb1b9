#include "minigames/multiply_runner/multiply_runner_scene.h"

#include <memory>
#include <string>

#include "characters/figure_animations.h"
#include "flow/timer_ui_controller.h"
#include "minigames/multiply_runner/crowd_count.h"
#include "minigames/multiply_runner/follow_player.h"
#include "minigames/multiply_runner/multiply_game.h"
#include "minigames/multiply_runner/multiply_game_player.h"
#include "minigames/multiply_runner/multiply_multiplier.h"
#include "minigames/multiply_runner/multiply_runner_strategy.h"
#include "minigames/multiply_runner/runner_zone.h"
#include "minigames/shared/finish_line.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/world_anchor.h"
#include "scenes/figure.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"

namespace bf {

namespace {

constexpr float kPlayerStartZ = 2;
// The first pair stands within the start distance, so both its gates add.
constexpr float kPairZ[] = {12, 26, 40, 54};
constexpr float kGateX = 1.2f;
constexpr Vec3 kGateSize{1.6f, 2.4f, 0.3f};
// A gate's label shows from this far from the camera: about 12 units ahead of the player, where
// it sits well below the HUD's timer (further off, the labels pile up at the horizon under it).
constexpr float kGateLabelDistance = 25;
constexpr float kZoneZ = 63;
// Followers the zone spends: more than the weakest crowd three bad gates leave (12), fewer
// than the smallest one the good gates make (35).
constexpr int kZoneRows = 6;
constexpr int kZoneColumns = 5;
constexpr float kFinishZ = 76;
constexpr float kTrackLength = 86;
constexpr float kFollowerScale = 0.75f;
constexpr Color kTrackColor{0.93f, 0.9f, 0.85f, 1};
constexpr Color kRailColor{0.95f, 0.55f, 0.2f, 1};

Material Pane(Color color) {
  Material m;
  m.shader = "unlit";
  m.color = color;
  return m;
}

SceneObject& Box(Engine& e, const std::string& name, SceneObject* parent, Vec3 at, Vec3 size,
                 Color color) {
  SceneObject& o = e.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalScale(size);
  o.Add<Renderer>(Primitive::Box, color);
  return o;
}

// A pair of gates across the track with a gap between them: child 0 and 1 the gates, each
// with its pane (child 0) and its label over it.
void GatePair(Engine& e, SceneObject& labels, int index, float z) {
  SceneObject& pair = e.CreateObject("Gates " + std::to_string(index));
  pair.GetTransform().SetPosition({0, 0, z});
  for (float side : {-1.0f, 1.0f}) {
    std::string name = "Gate " + std::to_string(index) + (side < 0 ? " L" : " R");
    SceneObject& gate = e.CreateObject(name, &pair);
    gate.GetTransform().SetLocalPosition({side * kGateX, 0, 0});
    auto& trigger = gate.Add<BoxCollider>(kGateSize);
    trigger.center = {0, kGateSize.y / 2, 0};
    trigger.isTrigger = true;
    auto& multiplier = gate.Add<MultiplyMultiplier>();
    SceneObject& pane = Box(e, name + " Pane", &gate, {0, kGateSize.y / 2, 0},
                            {kGateSize.x, kGateSize.y, 0.06f}, Color{});
    multiplier.Transparent = Ref<SceneObject>(pane);
    multiplier.BlueMaterial = Pane({0.2f, 0.55f, 1, 0.55f});
    multiplier.RedMaterial = Pane({1, 0.25f, 0.25f, 0.55f});
    for (float edge : {-1.0f, 1.0f})
      Box(e, name + " Post", &gate, {edge * kGateSize.x / 2, kGateSize.y / 2, 0},
          {0.12f, kGateSize.y, 0.12f}, kit::kWhite);

    Label& label = kit::Text(e, labels, name + " Label", "", {0, 0}, {220, 110}, 84, kit::kWhite);
    auto& anchor = label.Object().Add<WorldAnchor>();
    anchor.target = Ref<SceneObject>(gate);
    // Written on the pane, where it reads with its colour.
    anchor.worldOffset = {0, kGateSize.y * 0.6f, 0};
    anchor.maxDistance = kGateLabelDistance;
    multiplier.valueText = Ref<Label>(label);
  }
}

// The zone's entry line and its points, in rows towards the finish.
void Zone(Engine& e) {
  SceneObject& zone = e.CreateObject("RunnerZone");
  zone.GetTransform().SetPosition({0, 0, kZoneZ});
  auto& entry = zone.Add<BoxCollider>(Vec3(4.4f, 2, 0.6f));
  entry.center = {0, 1, 0};
  entry.isTrigger = true;
  zone.Add<RunnerZone>();
  int n = 0;
  for (int row = 0; row < kZoneRows; ++row)
    for (int column = 0; column < kZoneColumns; ++column) {
      SceneObject& point = e.CreateObject("Point " + std::to_string(n++), &zone);
      point.GetTransform().SetLocalPosition(
          {(static_cast<float>(column) - (kZoneColumns - 1) * 0.5f) * 0.85f, 0.02f,
           1.0f + static_cast<float>(row) * 0.9f});
      point.GetTransform().SetLocalScale({0.55f, 0.04f, 0.55f});
      point.Add<Renderer>(Primitive::Cylinder, kit::kGold);
    }
}

void Finish(Engine& e) {
  SceneObject& finish = e.CreateObject("FinishLine");
  finish.GetTransform().SetPosition({0, 0, kFinishZ});
  auto& trigger = finish.Add<BoxCollider>(Vec3(5, 3, 0.5f));
  trigger.center = {0, 1.5f, 0};
  trigger.isTrigger = true;
  finish.Add<FinishLine>();
  for (int i = 0; i < 8; ++i)
    Box(e, "FinishSquare", &finish, {-2.1875f + 0.625f * static_cast<float>(i), 0.01f, 0},
        {0.625f, 0.02f, 0.625f}, i % 2 ? kit::kInk : kit::kWhite);
  Box(e, "FinishBanner", &finish, {0, 2.8f, 0}, {5, 0.5f, 0.1f}, kit::kPink);
}

void BuildMultiplyRunnerScene(Engine& e) {
  // High and looking well down, so the crowd trailing behind the player is on screen.
  parts::MainCamera(e, {0, 12, kPlayerStartZ - 9}, {47, 0, 0}, Color{0.55f, 0.8f, 0.95f, 1});
  parts::Ground(e, {0, -2, kTrackLength / 2}, {60, 0.2f, 160}, Color{0.3f, 0.62f, 0.85f, 1});
  Box(e, "Track", nullptr, {0, -0.1f, kTrackLength / 2 - 4}, {5, 0.2f, kTrackLength}, kTrackColor);
  for (float side : {-1.0f, 1.0f})
    Box(e, "Rail", nullptr, {side * 2.6f, 0.1f, kTrackLength / 2 - 4}, {0.2f, 0.2f, kTrackLength},
        kRailColor);

  TimerUIController& timer = parts::Hud(e, "Drag to steer through the gates");
  SceneObject& managerObject = e.CreateObject("MultiplyGame");
  auto& game = managerObject.Add<MultiplyGame>();
  game.timer = Ref<TimerUIController>(timer);

  // The player: the character, a body tagged "Player" that sets the triggers off.
  SceneObject& player = parts::Character(e, {0, 0, kPlayerStartZ}, 0.85f);
  player.SetName("Player");
  player.SetTag("Player");
  auto& capsule = player.Add<CapsuleCollider>(0.25f, 1.7f);
  capsule.center = {0, 0.85f, 0};
  player.Add<Rigidbody>().isKinematic = true;
  player.Add<MultiplyGamePlayer>();
  SceneObject& anchor = e.CreateObject("CrowdAnchor", &player);
  anchor.GetTransform().SetLocalPosition({0, 0, -1.4f});

  // Followers: the simpler figure, one animation set for the whole crowd.
  std::shared_ptr<AnimationSet> animations = figure::MakeAnimations();
  game.AITemplate.build = [animations](Engine& engine) -> SceneObject& {
    SceneObject& follower = parts::Figure(engine, {.name = "Follower",
                                                   .look = parts::ContestantLook(7),
                                                   .simple = true,
                                                   .crowdInStep = true,
                                                   .animations = animations});
    follower.GetTransform().SetLocalScale(Vec3(kFollowerScale));
    // No shadow disc under a follower: a crowd's discs only overlap into one, and cost a
    // blended draw each.
    follower.Child(1)->SetActive(false);
    follower.Add<Rigidbody>().isKinematic = true;
    follower.Add<FollowPlayer>();
    return follower;
  };
  SceneObject& first = e.Instantiate(game.AITemplate, {0, 0, kPlayerStartZ - 1}, kIdentityRotation);
  first.Get<FollowPlayer>()->Target = Ref<SceneObject>(anchor);
  game.AI = Ref<SceneObject>(first);

  // The crowd's size over the player's head, on the HUD so that it goes with it.
  Label& count =
      kit::Text(e, *timer.Object().Parent(), "CrowdCount", "1", {0, 0}, {200, 90}, 64, kit::kGold);
  auto& above = count.Object().Add<WorldAnchor>();
  above.target = Ref<SceneObject>(player);
  above.worldOffset = {0, 2.1f, 0};
  auto& counter = count.Object().Add<CrowdCount>();
  counter.game = Ref<MultiplyGame>(game);
  counter.player = Ref<SceneObject>(player);
  counter.label = Ref<Label>(count);

  SceneObject& labels = kit::Canvas(e, "GateLabels", sort_order::kHud - 1);
  int index = 0;
  for (float z : kPairZ)
    GatePair(e, labels, index++, z);
  Zone(e);
  Finish(e);

  parts::Closing(e, {0, 2, kFinishZ + 2});
}

}  // namespace

GameScene MultiplyRunnerScene() {
  return {"MultiplyRunner", BuildMultiplyRunnerScene, PlayedBy<MultiplyRunnerStrategy>()};
}

}  // namespace bf
