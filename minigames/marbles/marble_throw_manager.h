#pragma once

#include <vector>

#include "flow/local_gamebase.h"
#include "platform/core/scene_list.h"

namespace bf {

class Image;
class PushGameTrigger;
class Rigidbody;

// The marble throw: a marble waits at the line; lifting the finger throws it straight ahead,
// the harder the shorter the touch lasted. A marble in the target hole wins. Each throw
// spends one of the HUD's marble icons; once the thrown marble has almost stopped the next one
// comes, and the last one coming to rest outside the hole loses.
class MarbleThrowManager : public LocalGamebase {
  BF_COMPONENT(MarbleThrowManager, LocalGamebase)

  // Where every marble waits for its throw.
  static constexpr Vec3 kMarbleSpot{0, 1, 0};

  // The marble: kinematic until thrown, named as a contestant so that the target reports it.
  Template _marbleTemplate;
  // One icon per marble; child 0 of each hides when its marble is thrown.
  std::vector<Ref<Image>> _marblesUI;
  Ref<PushGameTrigger> _trigger;

  Ref<Rigidbody> ballRb;
  float throwForceInZ = 40;
  float touchTimeStart = 0;
  float touchTimeFinish = 0;
  float timeInterval = 0;
  int marblesLeft = 0;
  RoutineHandle nextMarble;

  void OnFirstFrame() override;
  void OnFrame() override;

  // Throwing needs only a running challenge.
  void StartGame() override {}
  void SpawnMarble();
  // The target reports an object: the challenge is won.
  void OnMarbleEnter(SceneObject& go);
  // Waits for the thrown marble to slow down; then the next marble comes, or, after the last,
  // the challenge is lost.
  Routine WaitUntilNewMarble();

 private:
  void Throw();
  // A thrown marble that stopped on the spot is taken off the lane before the next one comes.
  void ClearSpot();

  // A touch's start seen while the challenge ran, before the frame it started in: the touch
  // that starts the challenge is no throw.
  bool touchStartSeen_ = false;
  bool wasRunning_ = false;
  // The current marble has been thrown and not yet replaced.
  bool marbleThrown_ = false;
  // Every marble thrown so far, in order.
  std::vector<Ref<Rigidbody>> thrown_;
};

}  // namespace bf
