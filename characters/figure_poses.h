#pragma once

#include "platform/anim/animation_set.h"

namespace bf::figure {

// The contestant figure's bones, as rig slots. The hips carry the whole body; the torso and
// the legs hang from them, the head and the arms from the torso. A simpler figure (a crowd
// follower) has no forearms or shins: its arms and legs are one piece each.
enum Bone : int {
  kHips,
  kTorso,
  kHead,
  kUpperArmL,
  kUpperArmR,
  kForearmL,
  kForearmR,
  kThighL,
  kThighR,
  kShinL,
  kShinR,
  kBoneCount
};

// Where the hips stand above the feet, which the poses that crouch, fall or lean keep the
// feet on the ground with.
inline constexpr float kHipHeight = 0.92f;

// The parameters the poses read, by index: the animation set adds them in this order.
inline constexpr int kRunningParameter = 0;
inline constexpr int kDirectionParameter = 1;

// One pose function per state. Each sets every bone, so a state played after any other
// leaves nothing of it behind.
void PoseIdle(Rig& rig, const PoseInput& in);
void PoseRunning(Rig& rig, const PoseInput& in);
// Falls backwards over its heels and lies still from kDeathSettles on.
void PoseDeath(Rig& rig, const PoseInput& in);
void PoseDance(Rig& rig, const PoseInput& in);
// The three poses a player strikes when stopping; each is reached in kPoseSettles.
void PoseArmsUp(Rig& rig, const PoseInput& in);
void PoseOneLeg(Rig& rig, const PoseInput& in);
void PosePointing(Rig& rig, const PoseInput& in);
// Crouches for half a second, is in the air from 0.5 s to 1.25 s (the jump's height is
// the animation's: its mover only carries it along a straight line) and stands again.
void PoseJump(Rig& rig, const PoseInput& in);
// Leans into a push; the float "direction" leans it forward (positive) or back (negative)
// and sets its feet stepping.
void PosePushing(Rig& rig, const PoseInput& in);
// Leans back holding a rope in front of it, tugging.
void PosePulling(Rig& rig, const PoseInput& in);

inline constexpr float kDeathSettles = 0.9f;
inline constexpr float kPoseSettles = 0.25f;
inline constexpr float kJumpSettles = 1.7f;

}  // namespace bf::figure
