#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace bf {

class SceneObject;

// The bones an animation moves, by slot. What each slot is belongs to the animation set's
// pose functions; a rig may leave slots empty (a simpler figure), and posing skips them.
// Poses are given from each bone's rest position and rotation, recorded when it is bound.
class Rig {
 public:
  // Binds a bone at its current local position and rotation, which become its rest.
  void Bind(int slot, SceneObject& bone);
  // The bone turned by `fromRest` after its rest rotation.
  void Turn(int slot, const Quat& fromRest);
  // The bone moved by `fromRest` from its rest position, in its parent's space.
  void Shift(int slot, const Vec3& fromRest);
  // The bone in a slot, if bound and still there.
  SceneObject* Bone(int slot) const;
  int SlotCount() const { return static_cast<int>(bones_.size()); }

 private:
  struct BoundBone {
    Ref<SceneObject> object;
    Vec3 restPosition{0, 0, 0};
    Quat restRotation = kIdentityRotation;
  };
  const BoundBone* Find(int slot) const;

  std::vector<BoundBone> bones_;
};

}  // namespace bf
