/*
 * Builds a new set on each call: states first, because the switches refer to them by the indexes
 * AddState returns, then the parameters and the switches they drive.
 */
#include "characters/figure_animations.h"

#include "characters/figure_poses.h"

namespace bf::figure {

std::shared_ptr<AnimationSet> MakeAnimations(const std::string& pushBool) {
  auto set = std::make_shared<AnimationSet>();
  int idle = set->AddState("Idle", PoseIdle);
  int running = set->AddState("Running", PoseRunning);
  set->AddState("Death", PoseDeath, kDeathSettles);
  set->AddState("Gangnam Style", PoseDance);
  int pose1 = set->AddState("Pose1", PoseArmsUp, kPoseSettles);
  int pose2 = set->AddState("Pose2", PoseOneLeg, kPoseSettles);
  int pose3 = set->AddState("Pose3", PosePointing, kPoseSettles);
  set->AddState("Jump", PoseJump, kJumpSettles);
  int pushing = set->AddState("Pushing", PosePushing);
  set->AddState("Pulling", PosePulling);

  // The poses read these by index.
  int runningBool = set->AddBool("running");
  set->AddFloat("direction");
  static_assert(kRunningParameter == 0 && kDirectionParameter == 1);
  // Death, the dance, Jump and Pulling are not among the sources, so "running" does not interrupt
  // them.
  set->AddSwitch(runningBool, true, {idle, pose1, pose2, pose3}, running);
  set->AddSwitch(runningBool, false, {running}, idle);
  // Added after the two fixed parameters, so their order is the same with or without it.
  if (!pushBool.empty()) {
    int push = set->AddBool(pushBool);
    set->AddSwitch(push, true, {idle, running}, pushing);
    set->AddSwitch(push, false, {pushing}, idle);
  }
  return set;
}

}  // namespace bf::figure
