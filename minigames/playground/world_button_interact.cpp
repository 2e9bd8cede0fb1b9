/*
 * Hooks OnButtonClick to the button's click on the first frame; without a button nothing is bound.
 */
#include "minigames/playground/world_button_interact.h"

#include "platform/ui/button.h"

namespace bf {

void WorldButtonInteract::OnFirstFrame() {
  if (Button* b = _button.Get())
    b->onClick.Subscribe(Bound(this, &WorldButtonInteract::OnButtonClick));
}

}  // namespace bf
