#pragma once

#include <cstdint>
#include <vector>

#include "platform/anim/pose.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace bf {

class Engine;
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
  // The bone in a slot, if bound and still there.
  SceneObject* Bone(int slot) const;
  int SlotCount() const { return static_cast<int>(bones_.size()); }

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
  void CheckBones();

  std::vector<BoundBone> bones_;
  const Engine* engine_ = nullptr;
  uint64_t checkedAt_ = 0;
};

}  // namespace bf
