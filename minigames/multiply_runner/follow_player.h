#pragma once

#include "platform/core/behaviour.h"

namespace bf {

class Animator;
class Rigidbody;

// One follower of the runner's crowd: every physics step the runner's manager moves it
// towards its target, unless it is already within half a unit of it.
class FollowPlayer : public Behaviour {
  BF_COMPONENT(FollowPlayer, Behaviour)

  static constexpr float kNear = 0.5f;

  // What it runs towards; its position is read every step.
  Ref<SceneObject> Target;
  Ref<Rigidbody> charRigidbody;
  // Set with the scene; when false the follower keeps its "running" bool on.
  bool running = false;

  void OnFirstFrame() override;
  // Called by the manager, not the engine.
  void NewFixedUpdate();

 private:
  Ref<Animator> animator_;
  // "running" has been set on and nothing here turns it off, so it is set only once.
  bool runningSet_ = false;
};

// The spherical interpolation of two positions taken as vectors from the world origin: the
// direction turned from a towards b, the length interpolated, at fraction t.
Vec3 SlerpPositions(const Vec3& a, const Vec3& b, float t);

}  // namespace bf
