#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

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
  // NewFixedUpdate in halves, so that a crowd's slerps are done together (CrowdSteering):
  // whether it moves this step, from where towards what; then the move to the slerp of the
  // two at StepFraction.
  bool Aim(Vec3& at, Vec3& to);
  void MoveTo(const Vec3& position);
  float StepFraction() const;

 private:
  Ref<Animator> animator_;
  // "running" has been set on and nothing here turns it off, so it is set only once.
  bool runningSet_ = false;
};

}  // namespace bf
