#include "platform/anim/rig.h"

#include "platform/core/scene_object.h"

namespace bf {

void Rig::Bind(int slot, SceneObject& bone) {
  if (slot < 0) return;
  if (static_cast<size_t>(slot) >= bones_.size()) bones_.resize(static_cast<size_t>(slot) + 1);
  const Transform& t = bone.GetTransform();
  bones_[static_cast<size_t>(slot)] = {Ref<SceneObject>(bone), t.LocalPosition(),
                                       t.LocalRotation()};
}

const Rig::BoundBone* Rig::Find(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= bones_.size()) return nullptr;
  return &bones_[static_cast<size_t>(slot)];
}

SceneObject* Rig::Bone(int slot) const {
  const BoundBone* bone = Find(slot);
  return bone ? bone->object.Get() : nullptr;
}

void Rig::Turn(int slot, const Quat& fromRest) {
  const BoundBone* bone = Find(slot);
  if (SceneObject* o = bone ? bone->object.Get() : nullptr)
    o->GetTransform().SetLocalRotation(bone->restRotation * fromRest);
}

void Rig::Shift(int slot, const Vec3& fromRest) {
  const BoundBone* bone = Find(slot);
  if (SceneObject* o = bone ? bone->object.Get() : nullptr)
    o->GetTransform().SetLocalPosition(bone->restPosition + fromRest);
}

}  // namespace bf
