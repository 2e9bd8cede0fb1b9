#pragma once

#include <vector>

#include "flow/local_gamebase.h"
#include "minigames/multiply_runner/crowd_steering.h"
#include "minigames/multiply_runner/multiply_multiplier.h"
#include "minigames/shared/finish_line.h"
#include "platform/core/scene_list.h"

namespace bf {

class FollowPlayer;

// The multiply runner: the player runs down a narrow track with a crowd of followers behind
// it; gates add, multiply, divide or remove followers; at the zone one follower is spent on each
// point, and a crowd that runs out there loses. The finish line after the zone wins.
class MultiplyGame : public FinishLineGoal {
  BF_COMPONENT(MultiplyGame, FinishLineGoal)

  // The first follower; new followers are made like it.
  Ref<SceneObject> AI;
  // Makes a follower like the first (the scene's copy of it).
  Template AITemplate;
  // The crowd, oldest first.
  std::vector<Ref<FollowPlayer>> spawnedAI;
  // The challenge has ended (at the finish or at the zone): everything stands still.
  bool gameEnded = false;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void StartGame() override;
  // The finish line: the crowd stops and the challenge is won.
  void OnPlayerFinished() override { gameEnded = true; }

  void SpawnAIs(MultiplyMultiplierEnum MType, float value);
  void AddAIs(int nmb);
  // The newest first, always keeping one.
  void RemoveXAIs(int val);
  // A follower of the crowd other than `tr`, drawn at random; null when there is none.
  SceneObject* GetRandomPoint(const SceneObject* tr);
  // Spends the crowd on the zone's points, one follower each, in child order.
  void MoveAIsTo(SceneObject& tr);

 private:
  CrowdSteering steering_;
};

}  // namespace bf
