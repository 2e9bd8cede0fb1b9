#include "platform/render/body_renderer.h"

#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"

namespace bf {

bool BodyRenderer::PartToWorld(const BodyPart& part, Mat4& out) const {
  SceneObject* bone = part.bone.Get();
  if (!bone || !bone->ActiveInHierarchy()) return false;
  const Animator* animator =
      part.slot >= 0 && part.slot < Pose::kMaxSlots ? posedBy.Get() : nullptr;
  const SharedPose* shared = animator ? animator->PoseInStep() : nullptr;
  Mat4 boneToWorld;
  if (shared) {
    // The bone's chain as the shared pose placed it, then the figure's own object and its
    // parents: the same products Transform::LocalToWorld takes, in the same order.
    boneToWorld = shared->boneToFigure[static_cast<size_t>(part.slot)];
    for (const SceneObject* p = &animator->Object(); p; p = p->Parent())
      boneToWorld = p->GetTransform().LocalMatrix() * boneToWorld;
  } else {
    boneToWorld = bone->GetTransform().LocalToWorld();
  }
  out = boneToWorld * glm::translate(Mat4(1.0f), part.offset) * glm::mat4_cast(part.rotation) *
        glm::scale(Mat4(1.0f), part.size);
  return true;
}

}  // namespace bf
