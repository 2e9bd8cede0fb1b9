#pragma once

#include "platform/core/behaviour.h"

namespace bf {

class Camera;
class MultiplyGame;

// The runner's player: runs forward on its own at 3 units a second once the challenge has
// started, is steered sideways by a finger's drag within the track, and takes the camera along.
class MultiplyGamePlayer : public Behaviour {
  BF_COMPONENT(MultiplyGamePlayer, Behaviour)

  static constexpr float kSpeed = 3;
  // Sideways units per canvas unit of the finger's drag: 5 / 18 of a degree in radians.
  static constexpr float kSteer = 5.0f / 18.0f * 0.017453292f;
  static constexpr float kTrackHalfWidth = 2;

  Ref<Camera> cam;
  float offsetZ = 0;
  Ref<MultiplyGame> mg;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
};

}  // namespace bf
