#include "minigames/shared/red_light_course.h"

#include <string>

#include "characters/figure_animations.h"
#include "flow/timer_ui_controller.h"

#include "minigames/shared/contestant_parts.h"
#include "minigames/shared/finish_line.h"
#include "minigames/shared/number_label_layout.h"
#include "minigames/shared/red_light_game.h"

#include "platform/physics/collider.h"

#include "platform/ui/ui_rect.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"

namespace bf {
namespace red_light_course {

namespace {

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

}  // namespace

SceneObject& Box(Engine& e, const std::string& name, Vec3 position, Vec3 size, Color color,
                 SceneObject* parent, Primitive shape) {
  SceneObject& o = e.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalScale(size);
  o.Add<Renderer>(shape, color);
  return o;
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
  NumberLabelLayout& numbers = object.Add<NumberLabelLayout>();
  if (sniper) {
    // The sniper's post looks on from far behind the runners: all of them keep a number.
    numbers.fullSizeDistance = 18;
    numbers.fadeStart = 50;
    numbers.fadeEnd = 65;
  }
  return game;
}

}  // namespace red_light_course
}  // namespace bf
