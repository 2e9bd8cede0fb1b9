#include "platform/ui/world_anchor.h"

#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace bf {

void WorldAnchor::Follow() {
  SceneObject* t = target.Get();
  Camera* camera = Camera::Main(GetEngine());
  if (!t || !camera) return;
  auto screen = camera->WorldToScreenPoint(t->GetTransform().Position() + worldOffset);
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

}  // namespace bf
