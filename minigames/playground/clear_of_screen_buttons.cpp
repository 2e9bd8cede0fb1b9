#include "minigames/playground/clear_of_screen_buttons.h"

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

void ClearOfScreenButtons::OnFrame() {
  GetTransform().SetLocalScale(Covered() ? Vec3(0) : Vec3(1));
}

}  // namespace bf
