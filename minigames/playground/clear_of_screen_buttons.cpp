/*
 * Each frame shifts the tag inside the screen, then sets its scale to 1 or 0 depending on whether
 * its point is on screen and no shown fixed element overlaps it. Without a UIRect there is no size
 * to test, and the tag simply stays shown.
 */
#include "minigames/playground/clear_of_screen_buttons.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace bf {

bool ClearOfScreenButtons::Covered() const {
  const UIRect* own = Object().Get<UIRect>();
  if (!own) return false;
  ScreenRect tag = GetUI().RectOf(Object());
  // Its full size, whether it is folded away now or not.
  tag.size = own->size;
  for (const Ref<SceneObject>& ref : fixed) {
    const SceneObject* other = ref.Get();
    if (other && other->ActiveInHierarchy() && tag.Overlaps(GetUI().RectOf(*other))) return true;
  }
  return false;
}

bool ClearOfScreenButtons::KeepOnScreen() {
  const UIRect* own = Object().Get<UIRect>();
  if (!own) return true;
  Vec2 point = GetUI().RectOf(Object()).center;
  if (point.x < 0 || point.x > kScreenWidth || point.y < 0 || point.y > kScreenHeight) return false;
  Vec2 half = own->size * 0.5f;
  // The centre keeps half the tag's size from each side: a tag 440 wide centred at x 100 moves to
  // 220. The tag must not be larger than the screen, or the clamp's bounds would cross.
  Vec2 inside{std::clamp(point.x, half.x, kScreenWidth - half.x),
              std::clamp(point.y, half.y, kScreenHeight - half.y)};
  if (inside == point) return true;
  Vec2 scale{1, 1};
  if (SceneObject* parent = Object().Parent()) scale = GetUI().ScaleOf(*parent);
  if (scale.x == 0 || scale.y == 0) return true;
  Vec3 local = GetTransform().LocalPosition();
  // The shift is in screen units, so it is divided by the parent's scale to become a local one.
  GetTransform().SetLocalPosition(local + Vec3((inside - point) / scale, 0));
  return true;
}

void ClearOfScreenButtons::OnFrame() {
  // The shift comes first, so the overlap is tested where the tag will lie.
  bool shown = KeepOnScreen() && !Covered();
  GetTransform().SetLocalScale(shown ? Vec3(1) : Vec3(0));
}

}  // namespace bf
