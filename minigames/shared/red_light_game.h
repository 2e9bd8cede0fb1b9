#pragma once

#include <string_view>

#include "flow/local_gamebase.h"
#include "platform/core/event.h"
#include "platform/core/scene_list.h"

namespace bf {

class Image;
class Label;
class PlayerController;

// Red light, green light on a straight course along +z: the light alternates at random, a
// watcher's head turns and sweeps while it is red, and the contestants may run only on green.
// Plain (shootingEnemy false): the player holds a press to run beside 48 computer
// contestants; crossing the finish line wins, a press held half a second into red or the timer
// running out loses. Sniper (shootingEnemy true): 12 computer contestants run, those who keep
// running into a red light are outlined, and the player shoots exactly those (ShootEnemyManager)
// before a 15-second countdown ends.
//
// Every end of the challenge goes through EndGame, so the game manager hears one result.
class RedLightGame : public LocalGamebase {
  BF_COMPONENT(RedLightGame, LocalGamebase)

  static Ref<RedLightGame> Instance;

  static constexpr float kChallengeSeconds = 59.0f;
  static constexpr float kSniperSeconds = 15.0f;

  // --- shared with the contestants and the sniper ---
  bool shootingEnemy = false;
  // Told of every change of the light: true for red, false for green.
  Event<bool> OnLightChanged;
  bool redLight = false;
  // Seconds since the current red phase began (the player's grace).
  float timeSinceRed = 0;
  // Set by the first end; never cleared.
  bool gameEnded = false;

  // --- set with the scene ---
  Template _aiTemplate;
  Ref<SceneObject> girlFace;
  Ref<SceneObject> RedLightText;
  Ref<SceneObject> GreenLightText;
  Ref<Image> RedLightFill;
  Ref<Label> timerText;

  Ref<PlayerController> player;
  bool gameStarted = false;
  float playersSpeed = 0;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void StartGame() override;
  // The once-only end: true for a loss.
  void EndGame(bool fail, std::string_view loseReason = {});
  // The computer contestants: rows of 12 before the manager (4 rows plain, 1 sniper).
  void SpawnAI();
  // One phase of the light; each run starts the next.
  RoutineHandle ChangeLight();

 private:
  Routine LightRoutine();
  // The switch that closes a phase: the contestants are told before the light is set.
  void SwitchLight(bool red);
  void OnSniperCountdownEnd();
  void ShowCaption(bool red);
};

}  // namespace bf
