#include "platform/ui/world_anchor.h"

#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace bf {

void WorldAnchor::Follow() {
  SceneObject* t = target.Get();
  Camera* camera = Camera::Main(GetEngine());
  if (!t || !camera) return;
  Vec3 point = t->GetTransform().Position() + worldOffset;
  if (maxDistance > 0) ShowAtDistance(glm::distance(point, camera->GetTransform().Position()));
  auto screen = camera->WorldToScreenPoint(point);
  if (!screen) return;
  // The element's centre is its local position from the parent's centre, in the parent's
  // scale.
  Vec2 parentCenter{kScreenWidth * 0.5f, kScreenHeight * 0.5f};
  Vec2 parentScale{1, 1};
  if (SceneObject* parent = Object().Parent()) {
    parentCenter = GetUI().RectOf(*parent).center;
    parentScale = GetUI().ScaleOf(*parent);
  }
  if (parentScale.x == 0 || parentScale.y == 0) return;
  Vec2 local = (*screen - parentCenter) / parentScale;
  GetTransform().SetLocalPosition(Vec3(local, 0));
}

void WorldAnchor::ShowAtDistance(float distance) {
  bool hidden = distance > maxDistance;
  if (hidden == hiddenByDistance_) return;
  // Only a change is written, so code that hides the graphic for reasons of its own is not
  // overruled every frame.
  hiddenByDistance_ = hidden;
  if (auto* graphic = Object().Get<Graphic>()) graphic->enabled = !hidden;
}

}  // namespace bf
