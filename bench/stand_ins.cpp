// Scenes of the weight of the busiest challenges, for measuring frames in the window and
// headless: `stand_ins contestants|followers [game options]`, e.g. with --stats and a script
// that quits. They are fixtures of `make bench-window`, not scenes of the game.
//
//   contestants  a course of red light's size under its camera: 49 numbered contestants with
//                trigger capsules on kinematic bodies run on green and stop on red (some strike
//                a pose, one falls dead and gets up again), a watcher beyond the finish, the
//                player, a HUD whose light label changes with the light;
//   followers    a runner's track under its camera: the player and a crowd of 300 simple
//                followers on kinematic bodies, each stepped towards its place every physics
//                step, four pairs of see-through gates with labels over them, a HUD.
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/figure_animations.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/desktop/window_driver.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/launch_options.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/world_anchor.h"
#include "scenes/figure.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"

namespace bf {
namespace {

constexpr Color kSky{0.56f, 0.8f, 0.96f, 1};
constexpr Color kSand{0.86f, 0.74f, 0.52f, 1};
constexpr Color kWall{0.93f, 0.55f, 0.62f, 1};

SceneObject& Shape(Engine& e, const std::string& name, Vec3 position, Vec3 size, Color color,
                   Primitive shape = Primitive::Box, SceneObject* parent = nullptr) {
  SceneObject& o = e.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalScale(size);
  o.Add<Renderer>(shape, color);
  return o;
}

SceneObject& HudCanvas(Engine& e, const std::string& instructions) {
  SceneObject& canvas = kit::Canvas(e, "HudCanvas", sort_order::kHud);
  kit::Text(e, canvas, "Timer", "00:59", {0, -720}, {420, 130}, 96, kit::kWhite);
  kit::Text(e, canvas, "instructionsText", instructions, {0, -560}, {900, 90}, 54, kit::kWhite);
  return canvas;
}

void KinematicBody(SceneObject& o, bool trigger) {
  CapsuleCollider& capsule = o.Add<CapsuleCollider>(0.3f, 1.8f);
  capsule.center = {0, 0.9f, 0};
  capsule.isTrigger = trigger;
  Rigidbody& body = o.Add<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
}

// --- contestants ---

constexpr float kFinishZ = 39;

// Green for three seconds, red for three: on green the contestants run on (back to the start
// past the finish), on red they stop, strike a pose now and then, and one falls.
class Light : public Behaviour {
  BF_COMPONENT(Light, Behaviour)
  std::vector<Ref<Animator>> contestants;
  Ref<Label> label;
  float since = 0;
  bool green = true;
  int turn = 0;

  void OnFrame() override {
    since += GetClock().DeltaTime();
    float speed = 1.8f;
    if (since >= 3) {
      since = 0;
      green = !green;
      ++turn;
      if (Label* l = label.Get()) {
        l->text = green ? "GREEN LIGHT" : "RED LIGHT";
        l->color = green ? Color{0.2f, 0.85f, 0.35f, 1} : Color{0.95f, 0.15f, 0.15f, 1};
      }
      for (size_t i = 0; i < contestants.size(); ++i)
        Turn(i);
    }
    if (!green) return;
    for (Ref<Animator>& ref : contestants) {
      Animator* a = ref.Get();
      if (!a || a->CurrentState() == "Death") continue;
      Transform& t = a->GetTransform();
      Vec3 p = t.Position();
      p.z += speed * GetClock().DeltaTime();
      if (p.z > kFinishZ) p.z = 1;
      t.SetPosition(p);
    }
  }

  void Turn(size_t i) {
    Animator* a = contestants[i].Get();
    if (!a) return;
    if (green) {
      a->Play("Running");
      a->SetBool("running", true);
      return;
    }
    a->SetBool("running", false);
    static const char* const kPoses[] = {"Idle", "Pose1", "Pose2", "Pose3", "Idle", "Idle"};
    if (static_cast<int>(i) == turn % 49) {
      a->Play("Death");
      return;
    }
    a->Play(kPoses[(i + static_cast<size_t>(turn)) % std::size(kPoses)]);
  }
};

void Watcher(Engine& e) {
  SceneObject& root = e.CreateObject("Watcher");
  root.GetTransform().SetPosition({0, 0, 45});
  root.GetTransform().SetLocalScale(Vec3(1.7f));
  Color dress{0.96f, 0.55f, 0.12f, 1}, skin{0.98f, 0.84f, 0.7f, 1}, hair{0.08f, 0.06f, 0.05f, 1};
  Shape(e, "Dress", {0, 1.5f, 0}, {2.6f, 3, 2.6f}, dress, Primitive::Cylinder, &root);
  Shape(e, "Shirt", {0, 3.3f, 0}, {1.7f, 1.2f, 1.3f}, {0.98f, 0.88f, 0.3f, 1}, Primitive::Capsule,
        &root);
  Shape(e, "ArmL", {-1.1f, 3, 0}, {0.4f, 1.6f, 0.4f}, skin, Primitive::Capsule, &root);
  Shape(e, "ArmR", {1.1f, 3, 0}, {0.4f, 1.6f, 0.4f}, skin, Primitive::Capsule, &root);
  Shape(e, "Face", {0, 4.6f, 0}, Vec3(1.5f), skin, Primitive::Sphere, &root);
  Shape(e, "Hair", {0, 4.72f, -0.12f}, {1.6f, 1.5f, 1.5f}, hair, Primitive::Sphere, &root);
}

void BuildContestants(Engine& e) {
  SceneObject& camera = parts::MainCamera(e, {0, 3.4f, -7}, {14, 0, 0}, kSky);
  camera.Get<Camera>()->fieldOfView = 65.4f;
  parts::Ground(e, {0, -0.25f, 22}, {32, 0.5f, 72}, kSand);
  for (float side : {-1.0f, 1.0f})
    Shape(e, "Wall", {side * 16.5f, 2.5f, 22}, {1, 5, 72}, kWall);
  Shape(e, "WallBack", {0, 4, 51}, {34, 8, 1}, kWall);
  Shape(e, "StartLine", {0, 0.01f, 0}, {32, 0.02f, 0.25f}, kit::kWhite);
  Shape(e, "FinishStripe", {0, 0.01f, kFinishZ}, {32, 0.02f, 0.5f}, {0.95f, 0.15f, 0.15f, 1});
  SceneObject& finish = e.CreateObject("FinishLine");
  finish.GetTransform().SetPosition({0, 1.5f, kFinishZ});
  finish.Add<BoxCollider>(Vec3(32, 3, 0.5f)).isTrigger = true;
  Watcher(e);

  auto& light = e.CreateObject("Light").Add<Light>();
  auto animations = figure::MakeAnimations();
  for (int i = 0; i < 49; ++i) {
    SceneObject& f = parts::Figure(e, {.name = "AI",
                                       .look = parts::ContestantLook(i + 1),
                                       .numberLabel = true,
                                       .animations = animations});
    int row = i / 10, column = i % 10;
    f.GetTransform().SetPosition(
        {-8.5f + 2.2f * static_cast<float>(column) + 0.4f * static_cast<float>(row), 0,
         1.0f + static_cast<float>(row)});
    KinematicBody(f, true);
    parts::NumberLabelOf(f)->text = std::to_string(i + 1);
    light.contestants.emplace_back(f.Get<Animator>());
    Animator& a = *f.Get<Animator>();
    a.Play("Running");
    a.SetBool("running", true);
  }
  SceneObject& player = parts::Character(e, {0, 0, -1});
  KinematicBody(player, true);
  light.contestants.emplace_back(player.Get<Animator>());

  SceneObject& hud = HudCanvas(e, "Hold to run, let go on red!");
  Label& lightLabel = kit::Text(e, hud, "LightText", "GREEN LIGHT", {0, 560}, {900, 110}, 88,
                                {0.2f, 0.85f, 0.35f, 1});
  light.label = Ref<Label>(lightLabel);
}

// --- followers ---

// Steps its body towards its place in the crowd every physics step, swaying about it.
class Follower : public Behaviour {
  BF_COMPONENT(Follower, Behaviour)
  Vec3 place{0, 0, 0};
  float phase = 0;
  void OnFirstFrame() override { Object().Get<Animator>()->SetBool("running", true); }
  void OnPhysicsStep() override {
    phase += GetClock().PhysicsStep();
    Vec3 to = place + Vec3(0.15f * std::sin(1.3f * phase), 0, 0.1f * std::cos(0.9f * phase));
    Vec3 at = GetTransform().Position();
    Object().Get<Rigidbody>()->MovePosition(at + (to - at) * 0.2f);
  }
};

void GatePair(Engine& e, SceneObject& labels, int index, float z) {
  for (float side : {-1.0f, 1.0f}) {
    std::string name = "Gate " + std::to_string(index) + (side < 0 ? " L" : " R");
    SceneObject& gate = e.CreateObject(name);
    gate.GetTransform().SetPosition({side * 1.2f, 0, z});
    Renderer& pane =
        *Shape(e, name + " Pane", {0, 1.2f, 0}, {1.6f, 2.4f, 0.06f}, {}, Primitive::Box, &gate)
             .Get<Renderer>();
    pane.material.shader = "unlit";
    pane.material.color = side < 0 ? Color{1, 0.25f, 0.25f, 0.55f} : Color{0.2f, 0.55f, 1, 0.55f};
    for (float edge : {-1.0f, 1.0f})
      Shape(e, name + " Post", {edge * 0.8f, 1.2f, 0}, {0.12f, 2.4f, 0.12f}, kit::kWhite,
            Primitive::Box, &gate);
    Label& label = kit::Text(e, labels, name + " Label", side < 0 ? "-4" : "x3", {0, 0}, {220, 110},
                             84, kit::kWhite);
    auto& anchor = label.Object().Add<WorldAnchor>();
    anchor.target = Ref<SceneObject>(gate);
    anchor.worldOffset = {0, 2.9f, 0};
  }
}

void BuildFollowers(Engine& e) {
  parts::MainCamera(e, {0, 9, -7}, {40, 0, 0}, {0.55f, 0.8f, 0.95f, 1});
  parts::Ground(e, {0, -2, 43}, {60, 0.2f, 160}, {0.3f, 0.62f, 0.85f, 1});
  Shape(e, "Track", {0, -0.1f, 39}, {5, 0.2f, 86}, {0.93f, 0.9f, 0.85f, 1});
  for (float side : {-1.0f, 1.0f})
    Shape(e, "Rail", {side * 2.6f, 0.1f, 39}, {0.2f, 0.2f, 86}, {0.95f, 0.55f, 0.2f, 1});
  SceneObject& labels = kit::Canvas(e, "GateLabels", sort_order::kHud - 1);
  for (int i = 0; i < 4; ++i)
    GatePair(e, labels, i, 8.0f + 14.0f * static_cast<float>(i));
  SceneObject& player = parts::Character(e, {0, 0, 2}, 0.85f);
  player.Get<Animator>()->SetBool("running", true);
  auto animations = figure::MakeAnimations();
  Random& random = e.GetRandom();
  for (int i = 0; i < 300; ++i) {
    SceneObject& f = parts::Figure(e, {.name = "Follower",
                                       .look = parts::ContestantLook(7),
                                       .simple = true,
                                       .animations = animations});
    f.GetTransform().SetLocalScale(Vec3(0.75f));
    Vec3 place{random.Range(-2.2f, 2.2f), 0, random.Range(-13.0f, 1.0f)};
    f.GetTransform().SetPosition(place);
    f.Add<Rigidbody>().isKinematic = true;
    Follower& follower = f.Add<Follower>();
    follower.place = place;
    follower.phase = static_cast<float>(i) * 0.37f;
  }
  HudCanvas(e, "Drag to steer through the gates");
}

}  // namespace
}  // namespace bf

int main(int argc, char** argv) {
  std::string_view scene = argc > 1 ? argv[1] : "";
  void (*build)(bf::Engine&) = scene == "contestants" ? bf::BuildContestants
                               : scene == "followers" ? bf::BuildFollowers
                                                      : nullptr;
  if (!build) {
    std::cerr << "usage: stand_ins contestants|followers [the game's options]\n";
    return 2;
  }
  std::vector<std::string_view> args(argv + 2, argv + argc);
  bf::ParsedLaunch parsed = bf::ParseLaunchOptions(args, bf::ProcessEnv);
  if (!parsed.error.empty()) {
    std::cerr << "stand_ins: " << parsed.error << "\n";
    return 2;
  }
  bf::RunnerSetup setup;
  setup.scenes.Add({std::string(scene), build});
  setup.makeStore = [](std::function<void(std::string_view)>) {
    return std::make_unique<bf::MemoryPreferencesStore>();
  };
  bf::HeadlessRunner runner(parsed.options, setup, std::cerr);
  std::optional<bf::WindowDriver> window;
  if (!parsed.options.headless) {
    window.emplace(bf::WindowSettings{.width = parsed.options.windowWidth,
                                      .height = parsed.options.windowHeight,
                                      .fixedClock = parsed.options.fixedClock,
                                      .fps = parsed.options.fps,
                                      .stats = parsed.options.stats,
                                      .assetDir = bf::WindowDriver::DefaultAssetDir()},
                   std::cout, std::cerr);
    if (!window->Open()) return 1;
    window->RegisterCommands(runner.Commands());
    runner.SetPacer(&*window);
  }
  return runner.Run();
}
