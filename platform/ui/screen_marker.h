#pragma once

#include "platform/core/component.h"

namespace bf {

// Marks an object as a screen (start menu, HUD, win screen, shop, ad overlay, …) whose
// showing and hiding is an observable event: the headless runner traces every change of its
// shown state.
class ScreenMarker : public Component {
  BF_COMPONENT(ScreenMarker, Component)
};

}  // namespace bf
