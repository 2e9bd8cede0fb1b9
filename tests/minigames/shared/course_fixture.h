#pragma once

#include <string>
#include <vector>

#include "characters/figure_animations.h"
#include "flow/game_manager.h"
#include "flow/timer_ui_controller.h"
#include "minigames/shared/ai_controller.h"
#include "minigames/shared/contestant_parts.h"
#include "minigames/shared/finish_line.h"
#include "minigames/shared/player_controller.h"
#include "minigames/shared/red_light_game.h"
#include "minigames/shared/shoot_enemy_manager.h"
#include "platform/anim/animator.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "scenes/scene_parts.h"
#include "tests/support/game_harness.h"

namespace bf::test {

inline constexpr float kFixtureFinishZ = 10.0f;

// A bare course: the red-light game (plain with the player, or sniper with its referee), the
// contestants and a finish trigger across z = 10; no HUD captions, watcher or scope.
inline void BuildCourse(Engine& e, bool sniper) {
  parts::MainCamera(e, {0, 4, -8}, {15, 0, 0}, {});
  TimerUIController& timer = parts::Hud(e, "");
  SceneObject& managerObject = e.CreateObject("RedLightGame");
  managerObject.GetTransform().SetPosition({-2.5f, 0, 0});
  RedLightGame& game = managerObject.Add<RedLightGame>();
  game.shootingEnemy = sniper;
  game.timer = Ref<TimerUIController>(timer);
  game._aiTemplate = parts::AIContestant(figure::MakeAnimations());
  if (sniper) {
    auto& referee = e.CreateObject("ShootEnemyManager").Add<ShootEnemyManager>();
    referee._changedShader = "outline";
    referee.timer = Ref<TimerUIController>(e.CreateObject("SniperTimer").Add<TimerUIController>());
  } else {
    parts::PlayerContestant(e, {0, 0, -1});
  }
  SceneObject& finish = e.CreateObject("FinishLine");
  finish.GetTransform().SetPosition({0, 1.5f, kFixtureFinishZ});
  finish.Add<BoxCollider>(Vec3(40, 3, 0.5f)).isTrigger = true;
  finish.Add<FinishLine>();
}

// The game with the course as its only challenge.
inline GameHarness::Options CourseGame(bool sniper, uint64_t seed = 5) {
  GameHarness::Options options;
  options.seed = seed;
  options.scenes = [sniper](const BuildSettings& settings) {
    std::vector<GameScene> scenes = ScenesNamed(settings, {"Startup", "Playground"});
    scenes.insert(scenes.begin() + 1,
                  GameScene{"Course", [sniper](Engine& e) { BuildCourse(e, sniper); }, {}});
    return scenes;
  };
  return options;
}

// Boots to the challenge's start menu, taps to start and waits for StartGame.
inline RedLightGame& StartRedLight(GameHarness& h) {
  h.BootToFirstLevel();
  h.Tap(0.5f, 0.5f);
  h.RunUntil([] { return RedLightGame::Instance && RedLightGame::Instance->gameStarted; }, 2);
  EXPECT_TRUE(RedLightGame::Instance && RedLightGame::Instance->gameStarted);
  return *RedLightGame::Instance;
}

inline SceneObject& Contestant(const GameHarness& h, int number) {
  SceneObject* o = h.Find("AI " + std::to_string(number), false);
  EXPECT_NE(o, nullptr) << "AI " << number;
  return *o;
}

inline AIController& AI(const GameHarness& h, int number) {
  return *Contestant(h, number).Get<AIController>();
}

inline PlayerController& ThePlayer(const GameHarness& h) {
  return *h.Find("Player")->Get<PlayerController>();
}

// The primary pointer, as a finger holding the screen low in the middle.
inline void PressScreen(GameHarness& h) {
  h.engine.Input().Press(0, {540, 1400});
}
inline void ReleaseScreen(GameHarness& h) {
  h.engine.Input().Release(0, {540, 1400});
}

}  // namespace bf::test

namespace bf::test {

// The game's own scenes: the start-up scene, `scene` as the only level, the playground.
inline GameHarness::Options GameWith(const std::string& scene, uint64_t seed = 5) {
  GameHarness::Options options;
  options.seed = seed;
  options.scenes = [scene](const BuildSettings& settings) {
    return ScenesNamed(settings, {"Startup", scene, "Playground"});
  };
  return options;
}

// Runs until the light is red (or green with `red` false); false when it never turned.
inline bool UntilLight(GameHarness& h, bool red, double seconds = 10) {
  return h.RunUntil([red] { return RedLightGame::Instance->redLight == red; }, seconds);
}

}  // namespace bf::test
