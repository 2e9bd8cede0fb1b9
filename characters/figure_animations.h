#pragma once

#include <memory>
#include <string>

#include "platform/anim/animation_set.h"

namespace bf::figure {

// The contestant figure's animation set. States: "Idle", "Running", "Death", "Gangnam Style",
// "Pose1", "Pose2", "Pose3", "Jump", "Pushing", "Pulling"; "Idle" is where an animator starts.
// Parameters: the bool "running" (turning it on runs from standing or posing, off stands again
// from running) and the float "direction" (the push's lean). With `pushBool` named, that bool
// takes the pushing pose from standing or running and leaves it for "Idle".
//
// One set serves every figure of a scene: make it once and hand it to each.
std::shared_ptr<AnimationSet> MakeAnimations(const std::string& pushBool = {});

}  // namespace bf::figure
