#include "platform/gl/ui_transform.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace bf {

namespace {

glm::mat2 LocalLinear(const Transform& t) {
  Vec3 x = t.LocalRotation() * Vec3(1, 0, 0);
  float angle = std::atan2(x.y, x.x);
  float c = std::cos(angle), s = std::sin(angle);
  // The y-up rotation seen through the canvas's y-down axes; columns (c, −s) and (s, c).
  glm::mat2 rotation(c, -s, s, c);
  return rotation * glm::mat2(t.LocalScale().x, 0, 0, t.LocalScale().y);
}

}  // namespace

UIAffine UITransformOf(const SceneObject& object) {
  // UI trees are shallow; the chain is walked from the canvas down.
  const SceneObject* chain[64];
  int n = 0;
  for (const SceneObject* o = &object; o && n < 64 && !o->Get<Canvas>(); o = o->Parent())
    chain[n++] = o;
  UIAffine m;
  m.offset = Vec2(kScreenWidth * 0.5f, kScreenHeight * 0.5f);
  for (int i = n - 1; i >= 0; --i) {
    const Transform& t = chain[i]->GetTransform();
    m.offset += m.linear * Vec2(t.LocalPosition());
    m.linear = m.linear * LocalLinear(t);
  }
  return m;
}

}  // namespace bf
