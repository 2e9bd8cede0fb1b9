#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/anim/pose.h"
#include "platform/core/math.h"

namespace bf {

class Animator;

// How one bone of a rig is built: whether its slot is bound, the slot its bone hangs from (-1:
// the figure's object), its rest and its scale. Two rigs whose bones are built alike are placed
// alike by one pose.
struct BoneBuild {
  bool bound = false;
  int parent = -1;
  Vec3 restPosition{0, 0, 0};
  Quat restRotation = kIdentityRotation;
  Vec3 scale{1, 1, 1};
  friend bool operator==(const BoneBuild&, const BoneBuild&) = default;
};
using RigBuild = std::vector<BoneBuild>;

// One pose of a crowd in step, as the figure that led it put it on its bones: every bone's
// placement in the figure's space, so that the figures in step with it are drawn from their
// own objects and these placements without posing their bones. Kept by the animation set;
// one that a figure is drawn from is not reused for another pose.
struct SharedPose {
  // The animation set's number of the pose (AnimationSet::PoseSerial).
  uint64_t serial = 0;
  Pose pose;
  // By slot: the bone's placement in the space of the object its top bone hangs from.
  std::array<Mat4, Pose::kMaxSlots> boneToFigure{};
  // The leading rig's build, and the number that rig gave it (Rig::BuildStamp).
  RigBuild build;
  uint64_t buildStamp = 0;
  // The figures drawn from it.
  int users = 0;
  // The figure that led it, until the first figure in step with it has the placements taken
  // from its bones (a figure that nothing joins costs nothing more).
  Animator* lead = nullptr;
  bool placed = false;
};

}  // namespace bf
