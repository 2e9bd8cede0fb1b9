#include "minigames/sniper/sniper_scene.h"

#include <string>

#include "flow/timer_ui_controller.h"

#include "minigames/sniper/camera_manager.h"

#include "minigames/shared/red_light_course.h"

#include "minigames/shared/shoot_enemy_manager.h"
#include "minigames/sniper/sniper_post.h"
#include "minigames/sniper/sniper_strategy.h"

#include "platform/render/camera.h"

#include "platform/ui/mask.h"
#include "platform/ui/ui_rect.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"
#include "ui/cutout_mask_ui.h"

namespace bf {

namespace {

using namespace red_light_course;

constexpr Color kScopeInk{0.05f, 0.05f, 0.05f, 0.9f};

// The sniper looks down the course from above and behind the start. The aiming speed of the
// scope: a drag across the screen (54 axis units) turns it 70 degrees, more than the row of
// contestants spans seen from here even at the start line (x from -8.5 to at most 13.5, 18
// units away: 61 degrees); a drag up or down the screen turns it 125.
constexpr float kNormalView = 65.4f;
constexpr float kScopeSpeed = 0.65f;
constexpr Vec3 kSniperPost{0, 11, -17};
constexpr Vec3 kSniperLook{18, 0, 0};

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
  // The post moves up the course behind the runners, so the raised scope shows them large all
  // the way to the finish, where it stops short of the watcher.
  SniperPost& post = view.Add<SniperPost>();
  post.behind = -kSniperPost.z;
  post.furthest = kFinishZ + kSniperPost.z;
  Course(e);
  RedLightGame& game = Manager(e, true);
  Hud hud = RedLightHud(e, game, "Press, drag to aim, release to shoot who runs on red!");
  scope.scopeUI = Ref<SceneObject>(ScopeOverlay(e, *hud.root));
  TimerText(e, game, *hud.root);

  SceneObject& referee = e.CreateObject("ShootEnemyManager");
  ShootEnemyManager& sniper = referee.Add<ShootEnemyManager>();
  sniper._changedShader = "outline";
  Label& countdown =
      kit::Text(e, *hud.root, "SniperTimer", "00:15", {0, -580}, {700, 140}, 120, kRed);
  countdown.enabled = false;
  sniper.timer = Ref<TimerUIController>(countdown.Object().Add<TimerUIController>());

  parts::Closing(e, {0, 3, kWatcherZ + 2}, false);
}

}  // namespace

GameScene SniperScene() {
  return {"Sniper", BuildSniperScene, PlayedBy<SniperStrategy>()};
}

}  // namespace bf
