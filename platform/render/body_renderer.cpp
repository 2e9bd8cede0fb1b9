#include "platform/render/body_renderer.h"

#include <optional>

#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"

namespace bf {

namespace {

// The part in its bone's space placed by `boneToWorld`: the products of the bone's matrix and the
// part's offset, turn and size, taken without the multiplications by their zeros and ones (which
// change nothing), and without the turn when there is none.
Mat4 Placed(const Mat4& boneToWorld, const BodyPart& part) {
  Mat4 m = glm::translate(boneToWorld, part.offset);
  if (part.rotation != kIdentityRotation) m = m * glm::mat4_cast(part.rotation);
  return glm::scale(m, part.size);
}

// The matrices of the figure's object and its parents, its own first, as the shared pose's bones
// are carried into the world.
struct FigureChain {
  static constexpr int kMost = 8;
  Mat4 locals[kMost];
  int count = 0;
  const SceneObject* rest = nullptr;  // parents beyond kMost, taken as they come

  explicit FigureChain(const SceneObject& figure) {
    const SceneObject* p = &figure;
    for (; p && count < kMost; p = p->Parent())
      locals[count++] = p->GetTransform().LocalMatrix();
    rest = p;
  }
  Mat4 ToWorld(Mat4 boneToFigure) const {
    for (int i = 0; i < count; ++i)
      boneToFigure = locals[i] * boneToFigure;
    for (const SceneObject* p = rest; p; p = p->Parent())
      boneToFigure = p->GetTransform().LocalMatrix() * boneToFigure;
    return boneToFigure;
  }
};

const SharedPose* SharedPoseOf(const BodyRenderer& body, const BodyPart& part,
                               const Animator*& animator) {
  animator = part.slot >= 0 && part.slot < Pose::kMaxSlots ? body.posedBy.Get() : nullptr;
  return animator ? animator->PoseInStep() : nullptr;
}

}  // namespace

bool BodyRenderer::PartToWorld(const BodyPart& part, Mat4& out) const {
  SceneObject* bone = part.bone.Get();
  if (!bone || !bone->ActiveInHierarchy()) return false;
  const Animator* animator = nullptr;
  if (const SharedPose* shared = SharedPoseOf(*this, part, animator)) {
    // The bone's chain as the shared pose placed it, then the figure's own object and its
    // parents: the same products Transform::LocalToWorld takes, in the same order.
    FigureChain chain(animator->Object());
    out = Placed(chain.ToWorld(shared->boneToFigure[static_cast<size_t>(part.slot)]), part);
  } else {
    out = Placed(bone->GetTransform().LocalToWorld(), part);
  }
  return true;
}

void BodyRenderer::PartsToWorld(std::vector<PlacedBodyPart>& out) const {
  // First the parts whose bones are active, then their matrices. Finding a bone's state reads
  // memory of its own for every part (the reference's token, the bone), which is seldom in the
  // cache when a crowd is drawn: in a loop of nothing else, the parts' reads overlap.
  out.clear();
  for (const BodyPart& part : parts) {
    const SceneObject* bone = part.bone.Get();
    if (bone && bone->ActiveInHierarchy()) out.push_back({&part, Mat4()});
  }
  std::optional<FigureChain> chain;
  const SceneObject* lastBone = nullptr;
  Mat4 lastBoneToWorld;
  for (PlacedBodyPart& placed : out) {
    const BodyPart& part = *placed.part;
    const Animator* animator = nullptr;
    if (const SharedPose* shared = SharedPoseOf(*this, part, animator)) {
      if (!chain) chain.emplace(animator->Object());
      placed.model =
          Placed(chain->ToWorld(shared->boneToFigure[static_cast<size_t>(part.slot)]), part);
      continue;
    }
    SceneObject* bone = part.bone.Get();
    if (bone != lastBone) {
      lastBone = bone;
      lastBoneToWorld = bone->GetTransform().LocalToWorld();
    }
    placed.model = Placed(lastBoneToWorld, part);
  }
}

}  // namespace bf
