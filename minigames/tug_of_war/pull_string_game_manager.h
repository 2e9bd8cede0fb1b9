#pragma once

#include <vector>

#include "flow/local_gamebase.h"

namespace bf {

class ForceBar;
class PushGameTrigger;

// Tug of war: every pull is decided by the force bar. A stop in its good zone pulls both
// teams and the camera one unit towards the player's side, any other stop lets them slide one
// unit the other way. Zones at the edges of the gap catch whoever is dragged over: every
// opponent caught wins, the player caught loses. The animations hold still while the bar
// runs.
class PullStringGameManager : public LocalGamebase {
  BF_COMPONENT(PullStringGameManager, LocalGamebase)

  // The opposing team; every member counts towards the win.
  std::vector<Ref<SceneObject>> _leftSide;
  // The player's team; entry 0 is the player.
  std::vector<Ref<SceneObject>> _rightSide;
  Ref<ForceBar> _forceBar;
  std::vector<Ref<PushGameTrigger>> _triggersCollider;

  int enemiesDown = 0;
  // Contestants already caught; each counts once.
  std::vector<Ref<SceneObject>> alreadyOnTrigger;

  void OnFirstFrame() override;

  void StartGame() override { EnableForceBar(); }
  // Holds the animations and starts the bar for the next pull.
  void EnableForceBar();
  // The bar's verdict: `good` pulls towards the player's side.
  void PullRope(bool good);
  // A zone reports `go`.
  void OnPlayerEnteredTrigger(SceneObject& go);

 private:
  // Stops the bar at the end of the challenge without a verdict: no pull follows the end.
  void StopBar();
};

}  // namespace bf
