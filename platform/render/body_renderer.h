#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/render/renderer.h"

namespace bf {

class Animator;
class SceneObject;

// One shape of a body: a unit primitive placed, turned and sized in its bone's space, in
// its own colour.
struct BodyPart {
  Ref<SceneObject> bone;
  Primitive primitive = Primitive::Box;
  Vec3 offset{0, 0, 0};
  Vec3 size{1, 1, 1};
  Quat rotation = kIdentityRotation;
  Color color;
  // The bone's slot in the rig of `BodyRenderer::posedBy`, or -1.
  int slot = -1;
};

// The renderer of a jointed body: many primitives, each following its bone, drawn under the
// one material of the renderer (so a shader put on the material changes the whole body). A
// part's colour is its own colour times the material's. The renderer's own primitive is not
// drawn; its object only holds it.
class BodyRenderer : public Renderer {
  BF_COMPONENT(BodyRenderer, Renderer)

  std::vector<BodyPart> parts;
  // The animator that poses the bones, if any: while its figure is drawn from a shared pose
  // (Animator::PoseInStep) its parts are placed from that pose and the figure's object, not
  // from its bones.
  Ref<Animator> posedBy;

  // The part's placement in the world, if its bone is still there.
  bool PartToWorld(const BodyPart& part, Mat4& out) const;
};

}  // namespace bf
