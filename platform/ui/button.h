#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace bf {

// A control: a press and release on it is a click, told to its listeners. The button's own
// Graphic (or its children's) is what the pointer hits.
class Button : public Component {
  BF_COMPONENT(Button, Component)

  bool interactable = true;
  Event<> onClick;

  // True while a press that began on this button is held (the pressed look).
  bool IsPressed() const { return pressed_; }

 private:
  friend class UISystem;
  bool pressed_ = false;
};

}  // namespace bf
