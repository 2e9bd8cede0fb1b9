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

// A part and where it is in the world.
struct PlacedBodyPart {
  const BodyPart* part;
  Mat4 model;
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
  // Every part whose bone is still there with its placement, in order, onto `out` (cleared
  // first): the same to the bit as PartToWorld's, with each bone's and the figure's matrices
  // made once for all their parts.
  void PartsToWorld(std::vector<PlacedBodyPart>& out) const;
};

}  // namespace bf
