/*
 * Builds the pieces a challenge scene is put together from: world objects such as the camera,
 * ground, confetti and character, and canvases for the HUD, the tutorial and the promotion. The
 * functions create objects in the engine, add components and link them by Refs; Closing groups the
 * last pieces in one call. Much of the UI starts hidden. Hats and tutorial overlays are matched to
 * their users by index alone, so the order they are added in matters.
 */
#include "scenes/scene_parts.h"

#include "flow/confetti_controller.h"
#include "flow/timer_ui_controller.h"
#include "meta/hat_controller.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/mask.h"
#include "platform/ui/screen_marker.h"
#include "platform/ui/ui_rect.h"
#include "scenes/confetti_in_view.h"
#include "scenes/figure.h"
#include "scenes/manager_object.h"
#include "scenes/ui_kit.h"
#include "services/cross_promo_manager.h"
#include "ui/cutout_mask_ui.h"
#include "ui/local_ui_manager.h"
#include "ui/tutorial_controller_ui.h"

namespace bf::parts {

SceneObject& MainCamera(Engine& e, Vec3 position, Vec3 euler, Color background) {
  SceneObject& o = e.CreateObject("Main Camera");
  o.SetTag("MainCamera");
  o.GetTransform().SetPosition(position);
  o.GetTransform().SetEulerAngles(euler);
  o.Add<Camera>().background = background;
  return o;
}

SceneObject& Ground(Engine& e, Vec3 position, Vec3 size, Color color) {
  SceneObject& o = e.CreateObject("Ground");
  o.GetTransform().SetPosition(position);
  o.GetTransform().SetLocalScale(size);
  o.Add<Renderer>(Primitive::Box, color);
  return o;
}

TimerUIController& Hud(Engine& e, const std::string& instructions, bool withTimer) {
  SceneObject& canvas = kit::Canvas(e, "HudCanvas", sort_order::kHud);
  SceneObject& hud = kit::Screen(e, canvas, "GameUI", false);
  Label& timerLabel = kit::Text(e, hud, "Timer", "00:59", {0, -720}, {420, 130}, 96, kit::kWhite);
  // Without a timer only the label's drawing is off; the controller is still added, so the
  // returned reference is good either way.
  timerLabel.enabled = withTimer;
  TimerUIController& timer = timerLabel.Object().Add<TimerUIController>();
  // A separate object outside the HUD, so hiding GameUI doesn't switch off the manager that holds
  // the Ref to it.
  SceneObject& local = e.CreateObject("LocalUIManager");
  LocalUIManager& manager = local.Add<LocalUIManager>();
  manager._instructionsText = instructions;
  manager.GameUI = Ref<SceneObject>(hud);
  return timer;
}

SceneObject& Confetti(Engine& e, Vec3 position) {
  SceneObject& root = e.CreateObject("Confetti");
  root.GetTransform().SetPosition(position);
  root.Add<ConfettiController>();
  root.Add<ConfettiInView>();
  const Color colors[] = {kit::kPink, kit::kGold, kit::kTeal};
  const Vec3 offsets[] = {{-1.2f, 0, 0}, {0, 0.3f, 0}, {1.2f, 0, 0}};
  // Index i picks both colour and offset: pink at x = -1.2, gold in the middle raised by 0.3, teal
  // at x = 1.2.
  for (int i = 0; i < 3; ++i) {
    SceneObject& burst = e.CreateObject("Confetti " + std::to_string(i), &root);
    burst.GetTransform().SetLocalPosition(offsets[i]);
    ParticleEffect& effect = burst.Add<ParticleEffect>();
    effect.color = colors[i];
  }
  return root;
}

namespace {
// Adds one hidden overlay: a clear hole round a button, a dimmed screen and a hint. The hole is 40
// larger than the button in both directions, 20 a side, so 340 by 150 becomes 380 by 190.
void Overlay(Engine& e, SceneObject& canvas, TutorialControllerUI& controller, const char* name,
             Vec2 holeCenter, Vec2 holeSize, const char* hint) {
  SceneObject& overlay = kit::Screen(e, canvas, name, false);
  // The mask is the hole's shape; the cut-out below it darkens everything else.
  Image& hole =
      kit::Panel(e, overlay, std::string(name) + "Hole", kit::FromScreenCenter(holeCenter),
                 holeSize + Vec2(40, 40), kit::kWhite, false);
  hole.cornerRadius = 40;
  hole.Object().Add<Mask>();
  SceneObject& cutoutObject = e.CreateObject(std::string(name) + "Dim", &hole.Object());
  // The dim is a child of the hole, so the hole's own offset is taken off again to centre it on
  // the screen. For the shop button the hole is at (-300, 660) and the dim at (300, -660) from it.
  cutoutObject.GetTransform().SetLocalPosition(Vec3(-kit::FromScreenCenter(holeCenter), 0));
  cutoutObject.Add<UIRect>(Vec2(kScreenWidth, kScreenHeight));
  CutoutMaskUI& cutout = cutoutObject.Add<CutoutMaskUI>();
  cutout.color = kit::kDim;
  // A hint, not a wall: taps go through to whatever is under the overlay.
  cutout.raycastTarget = false;
  // Moves the 700 wide hint towards the middle so that it stays on the canvas. The shop hole at x
  // = -300 gives -180, and the text box spans -530 to 170; unshifted it would start at -650, past
  // the edge at -540.
  kit::Text(e, overlay, std::string(name) + "Text", hint,
            kit::FromScreenCenter(holeCenter) + Vec2(holeCenter.x < 540 ? 120 : -120, -150),
            {700, 100}, 56, kit::kGold);
  controller._tutorialUIs.emplace_back(overlay);
}
}  // namespace

SceneObject& TutorialOverlays(Engine& e) {
  SceneObject& canvas = kit::Canvas(e, "TutorialCanvas", sort_order::kTutorial);
  auto& controller = canvas.Add<TutorialControllerUI>();
  // The overlays are numbered by their place in the controller's list, so these two calls must
  // keep their order: hats 0, playground 1.
  Overlay(e, canvas, controller, "TutorialHats", kShopButtonCenter, kShopButtonSize, "Get a hat!");
  Overlay(e, canvas, controller, "TutorialPlayground", kPlaygroundButtonCenter,
          kPlaygroundButtonSize, "Build your playground!");
  return canvas;
}

SceneObject& Character(Engine& e, Vec3 position, float scale,
                       std::shared_ptr<AnimationSet> animations) {
  SceneObject& figure =
      Figure(e, {.name = "Character", .look = PlayerLook(), .animations = std::move(animations)});
  figure.GetTransform().SetPosition(position);
  figure.GetTransform().SetLocalScale(Vec3(scale));
  SceneObject& head = *HeadOf(figure);

  // In shop order: top hat, cap, crown, party hat, cowboy hat, beanie; placed on the head bone
  // so that they stay on whatever the figure does.
  struct Look {
    Primitive shape;
    // Both are relative to the head, so the hats follow the figure's scale.
    Vec3 offset, size;
    Color color;
  };
  // Needs exactly as many entries as kHatNames: the loop names look i after hat i and adds it to
  // the controller at the same index.
  const Look looks[] = {
      {Primitive::Cylinder, {0, 0.47f, 0}, {0.25f, 0.3f, 0.25f}, {0.1f, 0.1f, 0.12f, 1}},
      {Primitive::Sphere, {0, 0.34f, 0.04f}, {0.37f, 0.17f, 0.42f}, {0.9f, 0.2f, 0.2f, 1}},
      {Primitive::Cylinder, {0, 0.42f, 0}, {0.28f, 0.17f, 0.28f}, kit::kGold},
      {Primitive::Capsule, {0, 0.52f, 0}, {0.13f, 0.25f, 0.13f}, kit::kPink},
      {Primitive::Cylinder, {0, 0.38f, 0}, {0.52f, 0.04f, 0.52f}, {0.55f, 0.35f, 0.18f, 1}},
      {Primitive::Sphere, {0, 0.32f, 0}, {0.38f, 0.25f, 0.38f}, kit::kSky},
  };
  auto& hats = figure.Add<HatController>();
  int index = 0;
  for (const Look& look : looks) {
    SceneObject& hat = e.CreateObject(std::string("hat_") + kHatNames[index], &head);
    hat.GetTransform().SetLocalPosition(look.offset);
    hat.GetTransform().SetLocalScale(look.size);
    hat.Add<Renderer>(look.shape, look.color);
    hat.SetActive(false);
    hats._hats.emplace_back(hat);
    ++index;
  }
  return figure;
}

SceneObject& CrossPromotion(Engine& e) {
  SceneObject& canvas = kit::Canvas(e, "PromoCanvas", sort_order::kHud + 1);
  Image& face = kit::Panel(e, canvas, "CrossPromoButton", {-410, -700}, {190, 190}, kit::kWhite);
  // The icon is the button's first child.
  kit::Panel(e, face.Object(), "CrossPromoIcon", {0, 0}, {170, 170}, kit::kWhite, false);
  // The button sits on the panel itself and the icon lets the pointer through, so a tap on the
  // icon reaches the button.
  Button& button = face.Object().Add<Button>();
  CrossPromoManager& promo = face.Object().Add<CrossPromoManager>();
  promo._currentPromo = Ref<Button>(button);
  promo._games = {
      {e.Textures().Get("game_skyhop"), "https://brackenfall.example/games/skyhop"},
      {e.Textures().Get("game_tilerush"), "https://brackenfall.example/games/tilerush"}};
  return canvas;
}

void Closing(Engine& e, Vec3 confettiAt, bool withCrossPromotion) {
  Confetti(e, confettiAt);
  TutorialOverlays(e);
  if (withCrossPromotion) CrossPromotion(e);
}

}  // namespace bf::parts
