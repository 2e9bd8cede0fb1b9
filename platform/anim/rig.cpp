/*
 * Keeps scene objects bound to slots and writes poses on them as offsets from the rest each had
 * when bound. Binding a bone and finding one gone both end in Rebuilt, which renews the mask of
 * live slots and the stamp that guards Build's cached result. Build and Apply check for destroyed
 * bones first; PlaceBones does not, so it relies on a check made since anything was last
 * destroyed.
 */
#include "platform/anim/rig.h"

#include <algorithm>
#include <atomic>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace bf {

namespace {

// Shared by all rigs and raised before use, so real stamps start at 1; a rig still at 0 was never
// bound, and Build returns its empty list.
std::atomic<uint64_t> lastBuildStamp{0};

}  // namespace

void Rig::Rebuilt() {
  bound_ = 0;
  for (size_t slot = 0; slot < bones_.size() && slot < Pose::kMaxSlots; ++slot)
    if (bones_[slot].transform) bound_ |= uint32_t{1} << slot;
  stamp_ = ++lastBuildStamp;
}

void Rig::Bind(int slot, SceneObject& bone) {
  if (slot < 0) return;
  if (static_cast<size_t>(slot) >= bones_.size()) bones_.resize(static_cast<size_t>(slot) + 1);
  Transform& t = bone.GetTransform();
  bones_[static_cast<size_t>(slot)] = {Ref<SceneObject>(bone), &t, t.LocalPosition(),
                                       t.LocalRotation(), t.LocalRotation() != kIdentityRotation};
  engine_ = &bone.GetEngine();
  checkedAt_ = engine_->DestroyedCount();
  Rebuilt();
}

const Rig::BoundBone* Rig::Find(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= bones_.size()) return nullptr;
  return &bones_[static_cast<size_t>(slot)];
}

SceneObject* Rig::Bone(int slot) const {
  const BoundBone* bone = Find(slot);
  return bone ? bone->object.Get() : nullptr;
}

void Rig::RecheckBones() {
  checkedAt_ = engine_->DestroyedCount();
  bool changed = false;
  for (BoundBone& bone : bones_) {
    SceneObject* object = bone.object.Get();
    Transform* transform = object ? &object->GetTransform() : nullptr;
    changed = changed || transform != bone.transform;
    bone.transform = transform;
  }
  if (changed) Rebuilt();
}

const RigBuild& Rig::Build(const SceneObject& root) {
  CheckBones();
  if (builtStamp_ == stamp_) return build_;
  // Stored before the work, so an empty result is cached too and not tried again until the stamp
  // changes.
  builtStamp_ = stamp_;
  build_.clear();
  if (bones_.size() > Pose::kMaxSlots) return build_;
  for (const BoundBone& bone : bones_) {
    BoneBuild b;
    if (bone.transform) {
      SceneObject* object = bone.object.Get();
      SceneObject* parent = object->Parent();
      b.bound = true;
      // -2 means no parent found yet. With a hip in slot 0 under the root and a knee in slot 1
      // under the hip, the parents come out as -1 and 0.
      b.parent = -2;
      if (parent == &root) b.parent = -1;
      for (size_t slot = 0; slot < bones_.size() && b.parent == -2; ++slot)
        if (bones_[slot].transform && bones_[slot].object.Get() == parent)
          b.parent = static_cast<int>(slot);
      if (b.parent == -2) {
        build_.clear();
        return build_;
      }
      b.restPosition = bone.restPosition;
      b.restRotation = bone.restRotation;
      b.scale = bone.transform->LocalScale();
    }
    build_.push_back(b);
  }
  return build_;
}

void Rig::PlaceBones(const SceneObject& root, std::array<Mat4, Pose::kMaxSlots>& out) const {
  for (size_t slot = 0; slot < bones_.size() && slot < Pose::kMaxSlots; ++slot) {
    const BoundBone& bone = bones_[slot];
    if (!bone.transform) continue;
    Mat4 m = bone.transform->LocalMatrix();
    // Stops short of the root, whose own transform stays out; objects between bones that fill no
    // slot still count.
    for (SceneObject* p = bone.object.Get()->Parent(); p && p != &root; p = p->Parent())
      m = p->GetTransform().LocalMatrix() * m;
    out[slot] = m;
  }
}

void Rig::Apply(const Pose& pose) {
  CheckBones();
  int slots = std::min(SlotCount(), Pose::kMaxSlots);
  for (int slot = 0; slot < slots; ++slot) {
    BoundBone& bone = bones_[static_cast<size_t>(slot)];
    if (!bone.transform) continue;
    // A slot the pose does not turn keeps its last rotation rather than going back to rest.
    if (pose.Turns(slot))
      bone.transform->SetLocalRotation(bone.restTurned ? bone.restRotation * pose.TurnOf(slot)
                                                       : pose.TurnOf(slot));
    if (pose.Shifts(slot)) bone.transform->SetLocalPosition(bone.restPosition + pose.ShiftOf(slot));
  }
  // Bits are only added here, so a slot once shifted stays marked for Decides.
  displaced_ |= pose.ShiftedSlots() & bound_;
}

}  // namespace bf
