#include "platform/render/body_renderer.h"

#include "platform/core/scene_object.h"

namespace bf {

bool BodyRenderer::PartToWorld(const BodyPart& part, Mat4& out) const {
  SceneObject* bone = part.bone.Get();
  if (!bone || !bone->ActiveInHierarchy()) return false;
  out = bone->GetTransform().LocalToWorld() * glm::translate(Mat4(1.0f), part.offset) *
        glm::mat4_cast(part.rotation) * glm::scale(Mat4(1.0f), part.size);
  return true;
}

}  // namespace bf
