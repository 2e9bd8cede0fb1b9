#pragma once

#include <cstdint>
#include <vector>

#include "platform/anim/pose.h"
#include "platform/anim/shared_pose.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace bf {

class SceneObject;
class Transform;

// The bones an animation moves, by slot. What each slot is belongs to the animation set's
// pose functions; a rig may leave slots empty (a simpler figure), and posing skips them.
// Poses are given from each bone's rest position and rotation, recorded when it is bound.
class Rig {
 public:
  // Binds a bone at its current local position and rotation, which become its rest.
  void Bind(int slot, SceneObject& bone);
  // Puts the pose on the bones that are still there.
  void Apply(const Pose& pose);
  // The pose is taken as put on the bones without writing them (the figure is drawn from a
  // shared pose meanwhile; see Animator::sharePoseInStep).
  void Follow(const Pose& pose) { displaced_ |= pose.ShiftedSlots() & bound_; }
  // Whether the pose alone decides where every bound bone stands, whatever was played before:
  // it turns each and shifts each that has been shifted.
  bool Decides(const Pose& pose) const {
    return (pose.TurnedSlots() & bound_) == bound_ &&
           (displaced_ & bound_ & ~pose.ShiftedSlots()) == 0;
  }
  // The bone in a slot, if bound and still there.
  SceneObject* Bone(int slot) const;
  int SlotCount() const { return static_cast<int>(bones_.size()); }

  // How the bones are built under `root`, the object the top bones hang from; empty when some
  // bone hangs from anything else, or there are more slots than a pose has.
  const RigBuild& Build(const SceneObject& root);
  // A number no other rig's build has, new whenever a bone is bound or goes.
  uint64_t BuildStamp() {
    CheckBones();
    return stamp_;
  }
  // Each bound bone's placement in the space of `root`, as the bones stand, multiplied as
  // Transform::LocalToWorld multiplies up the chain (so the figure's own matrices continue it
  // to the same result to the bit).
  void PlaceBones(const SceneObject& root, std::array<Mat4, Pose::kMaxSlots>& out) const;

 private:
  struct BoundBone {
    Ref<SceneObject> object;
    // The bone's transform while `object` is known to live (see checkedAt_).
    Transform* transform = nullptr;
    Vec3 restPosition{0, 0, 0};
    Quat restRotation = kIdentityRotation;
    bool restTurned = false;
  };
  const BoundBone* Find(int slot) const;
  // Posing a crowd touches every bone every frame: the bones are asked whether they still
  // exist only when some object has been destroyed since they last were.
  void CheckBones() {
    if (engine_ && engine_->DestroyedCount() != checkedAt_) RecheckBones();
  }
  void RecheckBones();

  void Rebuilt();

  // What a crowd in step reads every frame first, the bones after.
  const Engine* engine_ = nullptr;
  uint64_t checkedAt_ = 0;
  // Bound slots whose bone is still there, and slots that have ever been shifted.
  uint32_t bound_ = 0;
  uint32_t displaced_ = 0;
  uint64_t stamp_ = 0;
  std::vector<BoundBone> bones_;
  RigBuild build_;
  uint64_t builtStamp_ = 0;
};

}  // namespace bf
