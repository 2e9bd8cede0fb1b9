#include "minigames/candy_carving/candy_scene.h"

#include <string>

#include "flow/timer_ui_controller.h"
#include "minigames/candy_carving/candy_case.h"
#include "minigames/candy_carving/candy_challenge_manager.h"
#include "minigames/candy_carving/candy_markers.h"
#include "minigames/candy_carving/candy_strategy.h"
#include "minigames/candy_carving/click_on_object.h"
#include "minigames/shared/case_find.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/renderer.h"
#include "scenes/confetti_in_view.h"
#include "scenes/hud_widgets.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"
#include "ui/force_bar.h"
#include "ui/radial_bar.h"

namespace bf {

namespace {

constexpr int kCases = 4;
constexpr float kCaseGap = 0.34f;
constexpr float kCaseSize = 0.3f;
constexpr Color kTinColor{0.85f, 0.25f, 0.3f, 1};
constexpr Color kLidColor{0.95f, 0.8f, 0.35f, 1};
constexpr Color kCandyColor{0.97f, 0.82f, 0.5f, 1};
constexpr Color kTableColor{0.55f, 0.36f, 0.22f, 1};
constexpr Color kFloorColor{0.2f, 0.5f, 0.55f, 1};
// The good zone of the force bar: a third of every sweep.
constexpr Vec2 kGoodZone{25, 45};

// Each shape about 0.14 across, its path some 0.4 to 0.55 long: at 40 s of knife travel per
// unit, 16 to 22 s of held press, so that every shape leaves the player more than half the
// timer for the force bars and the pauses between presses.
const MarkerLayout kForms[] = {
    {CandyShape::Circle, 0.136f, 0.012f, {0.3f, 0.62f}},
    {CandyShape::Triangle, 0.16f, 0.012f, {0.33f, 0.67f}},
    {CandyShape::Star, 0.152f, 0.012f, {0.2f, 0.5f, 0.8f}},
    {CandyShape::Umbrella, 0.136f, 0.012f, {0.12f, 0.55f, 0.85f}},
};
const char* const kFormNames[] = {"Circle", "Triangle", "Star", "Umbrella"};
constexpr Vec3 kTurnedRound{0, 180, 0};
// Wide enough that, from above the chosen case, the widest shape and its pieces fit across the
// screen with room to spare.
constexpr float kCameraView = 72.0f;

// A closed candy tin: child 0 the lid, children 1 to 4 the forms (hidden until chosen), then
// the tin and the candy slab the forms are cut from. Its origin is the slab's top.
SceneObject& MakeCase(Engine& e, int index, Vec3 position) {
  SceneObject& box = e.CreateObject("Candy " + std::to_string(index));
  box.GetTransform().SetPosition(position);
  // Turned round, so that an opened lid slides towards the player, down the screen from above,
  // and never over the HUD at the top; the forms are turned back to stand upright.
  box.GetTransform().SetEulerAngles(kTurnedRound);
  box.Add<BoxCollider>(Vec3(kCaseSize, 0.08f, kCaseSize)).center = {0, -0.02f, 0};
  box.Add<CaseFind>();
  box.Add<ClickOnObject>();

  SceneObject& lid = e.CreateObject("Lid", &box);
  lid.GetTransform().SetLocalPosition({0, 0.02f, 0});
  lid.GetTransform().SetLocalScale({kCaseSize, 0.012f, kCaseSize});
  lid.Add<Renderer>(Primitive::Box, kLidColor);

  for (size_t f = 0; f < std::size(kForms); ++f) {
    SceneObject& form = e.CreateObject(kFormNames[f], &box);
    form.GetTransform().SetLocalPosition({0, 0.001f, 0});
    form.GetTransform().SetLocalEulerAngles(kTurnedRound);
    form.Add<CandyCase>();
    LayMarkers(e, form, kForms[f]);
    form.SetActive(false);
  }

  SceneObject& tin = e.CreateObject("Tin", &box);
  tin.GetTransform().SetLocalPosition({0, -0.03f, 0});
  tin.GetTransform().SetLocalScale({kCaseSize, 0.05f, kCaseSize});
  tin.Add<Renderer>(Primitive::Box, kTinColor);
  SceneObject& slab = e.CreateObject("Slab", &box);
  slab.GetTransform().SetLocalPosition({0, -0.004f, 0});
  slab.GetTransform().SetLocalScale({0.25f, 0.008f, 0.25f});
  slab.Add<Renderer>(Primitive::Cylinder, kCandyColor);
  return box;
}

// The knife: child 0 the sugar sparks that fly while it cuts, then its needle and handle.
SceneObject& MakeKnife(Engine& e) {
  SceneObject& knife = e.CreateObject("Knife");
  knife.GetTransform().SetPosition({0.62f, -0.05f, -0.28f});
  SceneObject& sparks = e.CreateObject("KnifeSparks", &knife);
  ParticleEffect& effect = sparks.Add<ParticleEffect>();
  effect.color = {1, 0.97f, 0.85f, 1};
  effect.count = 14;
  effect.duration = 0.6f;
  effect.speed = 0.12f;
  effect.size = 0.004f;
  // Leaning away from the player with its tip on the knife's point, so that from above it
  // reads as a needle on the candy.
  const Vec3 lean{-35, 0, 0};
  Vec3 along = EulerDegrees(lean) * Vec3(0, 1, 0);
  struct Part {
    const char* name;
    float from, length, width;
    Color color;
  };
  for (Part p : {Part{"Needle", 0, 0.05f, 0.004f, Color{0.85f, 0.87f, 0.9f, 1}},
                 Part{"Handle", 0.05f, 0.035f, 0.012f, kit::kInk}}) {
    SceneObject& part = e.CreateObject(p.name, &knife);
    part.GetTransform().SetLocalEulerAngles(lean);
    part.GetTransform().SetLocalPosition(along * (p.from + p.length / 2));
    part.GetTransform().SetLocalScale({p.width, p.length, p.width});
    part.Add<Renderer>(Primitive::Cylinder, p.color);
  }
  return knife;
}

void BuildCandyCarvingScene(Engine& e) {
  parts::MainCamera(e, {0, 0.7f, -2.4f}, {12, 0, 0}, Color{0.98f, 0.86f, 0.78f, 1})
      .Get<Camera>()
      ->fieldOfView = kCameraView;
  // A counter up to the player's waist.
  parts::Ground(e, {0, -0.475f, 0.1f}, {1.5f, 0.85f, 0.8f}, kTableColor);
  parts::Ground(e, {0, -0.9f, 0}, {8, 0.1f, 8}, kFloorColor);

  TimerUIController& timer = parts::Hud(e, "Pick a tin, then hold to cut out the shape");
  SceneObject& hud = *timer.Object().Parent();
  SceneObject& managerObject = e.CreateObject("CandyChallengeManager");
  auto& manager = managerObject.Add<CandyChallengeManager>();
  manager.timer = Ref<TimerUIController>(timer);
  manager._forceBar = Ref<ForceBar>(parts::ForceBarGauge(e, hud, kGoodZone));
  manager._breakFailBar = Ref<RadialBar>(parts::RadialTimer(e, hud));
  manager._lookAtCasesPos = {0, 1.55f, -1.35f};
  manager._lookAtCasesRotEuler = {49, 0, 0};
  for (int i = 0; i < kCases; ++i) {
    float x = (static_cast<float>(i) - (kCases - 1) * 0.5f) * kCaseGap;
    manager._cases.emplace_back(MakeCase(e, i, {x, 0, 0}).Get<ClickOnObject>());
  }
  manager.knife = Ref<SceneObject>(MakeKnife(e));

  // The player stands at the far side of the table, facing the camera.
  parts::Character(e, {0, -0.85f, 0.75f}).GetTransform().SetEulerAngles({0, 180, 0});
  parts::Closing(e, {0, 0.4f, 0.3f});
  // The camera ends a hand's breadth above the candy: the bursts play just under it.
  if (SceneObject* confetti = e.FindObjectByName("Confetti"))
    confetti->Get<ConfettiInView>()->distance = 0.2f;
}

}  // namespace

GameScene CandyCarvingScene() {
  return {"CandyCarving", BuildCandyCarvingScene, PlayedBy<CandyStrategy>()};
}

}  // namespace bf
