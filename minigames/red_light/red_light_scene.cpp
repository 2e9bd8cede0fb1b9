/*
 * Builds the scene in which the player runs on green: camera, course, game manager, HUD, then the
 * player. The manager comes before the HUD because the HUD helpers take it, and the labels and the
 * bar made here are handed to it by reference.
 */
#include "minigames/red_light/red_light_scene.h"

#include <string>

#include "minigames/red_light/red_light_strategy.h"

#include "minigames/shared/contestant_parts.h"

#include "minigames/shared/red_light_course.h"
#include "minigames/shared/red_light_game.h"

#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"

namespace bf {

namespace {

using namespace red_light_course;

constexpr Color kGreen{0.2f, 0.85f, 0.35f, 1};
constexpr Color kTrack{0.1f, 0.08f, 0.14f, 0.7f};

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
  // Both labels sit at the same spot, so red starts hidden and green is the one seen first.
  red.Object().SetActive(false);
  game.GreenLightText = Ref<SceneObject>(green.Object());
  game.RedLightText = Ref<SceneObject>(red.Object());
  Image& track = kit::Panel(e, *hud.root, "RedLightBar", {0, 650}, {640, 44}, kTrack, false);
  track.cornerRadius = 22;
  // The fill is 20 narrower and 16 lower than its track, which leaves a rim of 10 at the ends and
  // 8 above and below.
  Image& fill = kit::Panel(e, track.Object(), "RedLightFill", {0, 0}, {620, 28}, kRed, false);
  fill.cornerRadius = 14;
  fill.filled = true;
  fill.fillMethod = FillMethod::Horizontal;
  // Starts empty: RedLightStrategy takes a value above zero as a sign not to press again.
  fill.fillAmount = 0;
  game.RedLightFill = Ref<Image>(fill);

  parts::PlayerContestant(e, kPlayerStart);
  parts::Closing(e, {0, 2, kFinishZ + 1});
}

}  // namespace

GameScene RedLightScene() {
  return {"RedLight", BuildRedLightScene, PlayedBy<RedLightStrategy>()};
}

}  // namespace bf
