#include "platform/anim/rig.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace bf {

void Rig::Bind(int slot, SceneObject& bone) {
  if (slot < 0) return;
  if (static_cast<size_t>(slot) >= bones_.size()) bones_.resize(static_cast<size_t>(slot) + 1);
  Transform& t = bone.GetTransform();
  bones_[static_cast<size_t>(slot)] = {Ref<SceneObject>(bone), &t, t.LocalPosition(),
                                       t.LocalRotation(), t.LocalRotation() != kIdentityRotation};
  engine_ = &bone.GetEngine();
  checkedAt_ = engine_->DestroyedCount();
}

const Rig::BoundBone* Rig::Find(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= bones_.size()) return nullptr;
  return &bones_[static_cast<size_t>(slot)];
}

SceneObject* Rig::Bone(int slot) const {
  const BoundBone* bone = Find(slot);
  return bone ? bone->object.Get() : nullptr;
}

void Rig::CheckBones() {
  if (!engine_ || engine_->DestroyedCount() == checkedAt_) return;
  checkedAt_ = engine_->DestroyedCount();
  for (BoundBone& bone : bones_) {
    SceneObject* object = bone.object.Get();
    bone.transform = object ? &object->GetTransform() : nullptr;
  }
}

void Rig::Apply(const Pose& pose) {
  CheckBones();
  int slots = std::min(SlotCount(), Pose::kMaxSlots);
  for (int slot = 0; slot < slots; ++slot) {
    BoundBone& bone = bones_[static_cast<size_t>(slot)];
    if (!bone.transform) continue;
    if (pose.Turns(slot))
      bone.transform->SetLocalRotation(bone.restTurned ? bone.restRotation * pose.TurnOf(slot)
                                                       : pose.TurnOf(slot));
    if (pose.Shifts(slot)) bone.transform->SetLocalPosition(bone.restPosition + pose.ShiftOf(slot));
  }
}

}  // namespace bf
