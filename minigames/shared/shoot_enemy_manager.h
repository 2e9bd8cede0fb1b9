#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"

namespace bf {

class AIController;
class TimerUIController;

// The referee of the sniper challenge: holds the contestants who kept running into the red
// light (marked, outlined in red), decides what a shot means (a marked one is eliminated, any
// other loses), tells whether every computer contestant is dead or across the line, and owns
// the timer of the sniper countdown.
class ShootEnemyManager : public Behaviour {
  BF_COMPONENT(ShootEnemyManager, Behaviour)

  static Ref<ShootEnemyManager> Instance;

  // --- set with the scene ---
  // Shows the sniper countdown; apart from the challenge timer.
  Ref<TimerUIController> timer;
  // The shader that outlines a marked contestant.
  std::string _changedShader;

  // The marked contestants not yet shot.
  std::vector<Ref<SceneObject>> enemiesToKill;
  // The material of the last contestant marked, as it was before the outline.
  Material _defaultMat;
  // The computer contestants, gathered on first need.
  std::vector<Ref<AIController>> ais;

  void OnCreate() override;

  // Every computer contestant is dead or dancing (true when there are none).
  bool AreAllAIsDancing();
  // The scope's shot has just killed the contestant `go`.
  void TryToKill(SceneObject& go);
  // red: outlines `go` in red; otherwise puts the remembered material back.
  void ChangeShader(SceneObject& go, bool red);

 private:
  const std::vector<Ref<AIController>>& Contestants();
  bool IsMarked(const SceneObject& go) const;
};

}  // namespace bf
