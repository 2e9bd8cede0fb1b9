#include "minigames/redlight/red_light_scene.h"

#include <string>

#include "characters/camera_manager.h"
#include "characters/figure_animations.h"
#include "flow/timer_ui_controller.h"
#include "minigames/redlight/contestant_parts.h"
#include "minigames/redlight/finish_line.h"
#include "minigames/redlight/red_light_game.h"
#include "minigames/redlight/red_light_strategy.h"
#include "minigames/redlight/shoot_enemy_manager.h"
#include "minigames/redlight/sniper_strategy.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/mask.h"
#include "platform/ui/ui_rect.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"
#include "ui/cutout_mask_ui.h"

namespace bf {

namespace {

// The course runs along +z: the player starts at kPlayerStart, the rows of computer
// contestants stand at depths 1 to 5, the finish trigger lies across kFinishZ and the watcher
// stands beyond it. With the slowest draws (speed 1.8, greens of 3 s, reds of 4 s) a player
// who runs on green only crosses the line 50.4 s after the starting tap, 8.6 s before the
// timer ends: 39.45 units at 1.8 take 21.9 s of green.
constexpr Vec3 kPlayerStart{0, 0, -1};
constexpr float kFinishZ = 39.0f;
constexpr float kWatcherZ = 45.0f;
constexpr float kHalfWidth = 16.0f;
// The spawn origin: rows begin six units to its left and spread 11 to 22 units to the right.
constexpr Vec3 kSpawnOrigin{-2.5f, 0, 0};

constexpr Color kSand{0.86f, 0.74f, 0.52f, 1};
constexpr Color kWall{0.93f, 0.55f, 0.62f, 1};
constexpr Color kSky{0.56f, 0.8f, 0.96f, 1};
constexpr Color kDress{0.96f, 0.55f, 0.12f, 1};
constexpr Color kShirt{0.98f, 0.88f, 0.3f, 1};
constexpr Color kSkin{0.98f, 0.84f, 0.7f, 1};
constexpr Color kHair{0.08f, 0.06f, 0.05f, 1};
constexpr Color kGreen{0.2f, 0.85f, 0.35f, 1};
constexpr Color kRed{0.95f, 0.15f, 0.15f, 1};
constexpr Color kTrack{0.1f, 0.08f, 0.14f, 0.7f};
constexpr Color kScopeInk{0.05f, 0.05f, 0.05f, 0.9f};

// The sniper looks down the course from above and behind the start. The aiming speed of the
// scope: a drag across the screen (54 axis units) turns it 70 degrees, more than the row of
// contestants spans seen from here even at the start line (x from -8.5 to at most 13.5, 18
// units away: 61 degrees); a drag up or down the screen turns it 125.
constexpr float kNormalView = 65.4f;
constexpr float kScopeSpeed = 0.65f;
constexpr Vec3 kSniperPost{0, 11, -17};
constexpr Vec3 kSniperLook{18, 0, 0};
constexpr float kWatcherScale = 1.7f;

SceneObject& Box(Engine& e, const std::string& name, Vec3 position, Vec3 size, Color color,
                 SceneObject* parent = nullptr, Primitive shape = Primitive::Box) {
  SceneObject& o = e.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalScale(size);
  o.Add<Renderer>(shape, color);
  return o;
}

// The watcher: a tall figure beyond the finish whose head (girlFace) faces away from the
// course at rest; turned by 180 degrees it looks down the course.
SceneObject& Watcher(Engine& e) {
  SceneObject& root = e.CreateObject("Watcher");
  root.GetTransform().SetPosition({0, 0, kWatcherZ});
  root.GetTransform().SetLocalScale(Vec3(kWatcherScale));
  Box(e, "WatcherDress", {0, 1.5f, 0}, {2.6f, 3.0f, 2.6f}, kDress, &root, Primitive::Cylinder);
  Box(e, "WatcherShirt", {0, 3.3f, 0}, {1.7f, 1.2f, 1.3f}, kShirt, &root, Primitive::Capsule);
  Box(e, "WatcherArmL", {-1.1f, 3.0f, 0}, {0.4f, 1.6f, 0.4f}, kSkin, &root, Primitive::Capsule);
  Box(e, "WatcherArmR", {1.1f, 3.0f, 0}, {0.4f, 1.6f, 0.4f}, kSkin, &root, Primitive::Capsule);
  SceneObject& head = e.CreateObject("girlFace", &root);
  head.GetTransform().SetLocalPosition({0, 4.6f, 0});
  Box(e, "Face", {0, 0, 0}, Vec3(1.5f), kSkin, &head, Primitive::Sphere);
  // The hair covers the back of the head, which is what the course sees at rest.
  Box(e, "Hair", {0, 0.12f, -0.12f}, {1.6f, 1.5f, 1.5f}, kHair, &head, Primitive::Sphere);
  Box(e, "PigtailL", {-0.85f, 0.1f, -0.1f}, Vec3(0.55f), kHair, &head, Primitive::Sphere);
  Box(e, "PigtailR", {0.85f, 0.1f, -0.1f}, Vec3(0.55f), kHair, &head, Primitive::Sphere);
  Box(e, "EyeL", {-0.28f, 0.1f, 0.68f}, {0.2f, 0.24f, 0.1f}, kHair, &head, Primitive::Sphere);
  Box(e, "EyeR", {0.28f, 0.1f, 0.68f}, {0.2f, 0.24f, 0.1f}, kHair, &head, Primitive::Sphere);
  Box(e, "Cheeks", {0, -0.25f, 0.66f}, {0.7f, 0.12f, 0.1f}, kRed, &head, Primitive::Sphere);
  return head;
}

void Course(Engine& e) {
  parts::Ground(e, {0, -0.25f, 22}, {2 * kHalfWidth, 0.5f, 72}, kSand);
  for (float side : {-1.0f, 1.0f})
    Box(e, side < 0 ? "WallL" : "WallR", {side * (kHalfWidth + 0.5f), 2.5f, 22}, {1, 5, 72}, kWall);
  Box(e, "WallBack", {0, 4, kWatcherZ + 6}, {2 * kHalfWidth + 2, 8, 1}, kWall);
  Box(e, "StartLine", {0, 0.01f, 0}, {2 * kHalfWidth, 0.02f, 0.25f}, {1, 1, 1, 1});
  Box(e, "FinishStripe", {0, 0.01f, kFinishZ}, {2 * kHalfWidth, 0.02f, 0.5f}, kRed);
  SceneObject& finish = e.CreateObject("FinishLine");
  finish.GetTransform().SetPosition({0, 1.5f, kFinishZ});
  finish.Add<BoxCollider>(Vec3(2 * kHalfWidth, 3, 0.5f)).isTrigger = true;
  finish.Add<FinishLine>();
}

struct Hud {
  SceneObject* root = nullptr;
  TimerUIController* timer = nullptr;
};

// The HUD: the challenge timer (without a label of its own: timerText shows it), and the
// label that mirrors it.
Hud RedLightHud(Engine& e, RedLightGame& game, const std::string& instructions) {
  TimerUIController& unused = parts::Hud(e, instructions, /*withTimer=*/false);
  Hud hud;
  hud.root = unused.Object().Parent();
  SceneObject& timerObject = e.CreateObject("ChallengeTimer", hud.root);
  timerObject.Add<UIRect>(Vec2(1, 1));
  hud.timer = &timerObject.Add<TimerUIController>();
  // Shown from the tap, before the countdown's first tick.
  hud.timer->TimerValue = RedLightGame::kChallengeSeconds;
  game.timer = Ref<TimerUIController>(hud.timer);
  return hud;
}

void TimerText(Engine& e, RedLightGame& game, SceneObject& hud) {
  Label& text = kit::Text(e, hud, "timerText", "0:59", {0, -720}, {420, 130}, 96);
  game.timerText = Ref<Label>(text);
}

RedLightGame& Manager(Engine& e, bool sniper) {
  SceneObject& object = e.CreateObject("RedLightGame");
  object.GetTransform().SetPosition(kSpawnOrigin);
  RedLightGame& game = object.Add<RedLightGame>();
  game.shootingEnemy = sniper;
  game._aiTemplate = parts::AIContestant(figure::MakeAnimations());
  game.girlFace = Ref<SceneObject>(Watcher(e));
  return game;
}

void BuildRedLightScene(Engine& e) {
  parts::MainCamera(e, {kPlayerStart.x, 3.4f, kPlayerStart.z - 6}, {14, 0, 0}, kSky);
  Course(e);
  RedLightGame& game = Manager(e, false);
  Hud hud = RedLightHud(e, game, "Hold to run, let go on red!");
  TimerText(e, game, *hud.root);
  // Low on the screen, under the thumb, where they leave the watcher's head in view.
  Label& green =
      kit::Text(e, *hud.root, "GreenLightText", "GREEN LIGHT", {0, 560}, {900, 110}, 88, kGreen);
  Label& red = kit::Text(e, *hud.root, "RedLightText", "RED LIGHT", {0, 560}, {900, 110}, 88, kRed);
  red.Object().SetActive(false);
  game.GreenLightText = Ref<SceneObject>(green.Object());
  game.RedLightText = Ref<SceneObject>(red.Object());
  Image& track = kit::Panel(e, *hud.root, "RedLightBar", {0, 650}, {640, 44}, kTrack, false);
  track.cornerRadius = 22;
  Image& fill = kit::Panel(e, track.Object(), "RedLightFill", {0, 0}, {620, 28}, kRed, false);
  fill.cornerRadius = 14;
  fill.filled = true;
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillAmount = 0;
  game.RedLightFill = Ref<Image>(fill);

  parts::PlayerContestant(e, kPlayerStart);
  parts::Confetti(e, {0, 2, kFinishZ + 1});
  parts::TutorialOverlays(e);
  parts::CrossPromotion(e);
}

// The scope: a dimmed ring round a clear circle and cross-hairs, hidden until a press raises
// it. Nothing in it catches the pointer.
SceneObject& ScopeOverlay(Engine& e, SceneObject& hud) {
  SceneObject& scope = kit::Group(e, hud, "scopeUI", {0, 0});
  scope.SetActive(false);
  constexpr float kLens = 880;
  Image& lens = kit::Panel(e, scope, "ScopeLens", {0, 0}, {kLens, kLens}, kit::kWhite, false);
  lens.cornerRadius = kLens / 2;
  lens.Object().Add<Mask>();
  SceneObject& dim = e.CreateObject("ScopeDim", &lens.Object());
  dim.Add<UIRect>(Vec2(kScreenWidth, kScreenHeight));
  CutoutMaskUI& cutout = dim.Add<CutoutMaskUI>();
  cutout.color = kScopeInk;
  cutout.raycastTarget = false;
  kit::Panel(e, scope, "ScopeCrossH", {0, 0}, {kLens, 5}, kScopeInk, false).cornerRadius = 0;
  kit::Panel(e, scope, "ScopeCrossV", {0, 0}, {5, kLens}, kScopeInk, false).cornerRadius = 0;
  Image& dot = kit::Panel(e, scope, "ScopeDot", {0, 0}, {16, 16}, kRed, false);
  dot.cornerRadius = 8;
  return scope;
}

void BuildSniperScene(Engine& e) {
  SceneObject& view = parts::MainCamera(e, kSniperPost, kSniperLook, kSky);
  view.Get<Camera>()->fieldOfView = kNormalView;
  CameraManager& scope = view.Add<CameraManager>();
  scope.speed = kScopeSpeed;
  Course(e);
  RedLightGame& game = Manager(e, true);
  Hud hud = RedLightHud(e, game, "Shoot the ones who run on red!");
  scope.scopeUI = Ref<SceneObject>(ScopeOverlay(e, *hud.root));
  TimerText(e, game, *hud.root);

  SceneObject& referee = e.CreateObject("ShootEnemyManager");
  ShootEnemyManager& sniper = referee.Add<ShootEnemyManager>();
  sniper._changedShader = "outline";
  Label& countdown =
      kit::Text(e, *hud.root, "SniperTimer", "00:15", {0, -580}, {700, 140}, 120, kRed);
  countdown.enabled = false;
  sniper.timer = Ref<TimerUIController>(countdown.Object().Add<TimerUIController>());

  parts::Confetti(e, {0, 3, kWatcherZ + 2});
  parts::TutorialOverlays(e);
}

}  // namespace

GameScene RedLightScene() {
  return {"RedLight", BuildRedLightScene, PlayedBy<RedLightStrategy>()};
}

GameScene SniperScene() {
  return {"Sniper", BuildSniperScene, PlayedBy<SniperStrategy>()};
}

}  // namespace bf
