#pragma once

#include "platform/core/behaviour.h"

namespace bf {

class Button;

// The base of buttons placed in the world: a press on the button runs OnButtonClick, once per
// press. The binding is made here on the first frame and nowhere else.
class WorldButtonInteract : public Behaviour {
  BF_COMPONENT(WorldButtonInteract, Behaviour)

  Ref<Button> _button;

  void OnFirstFrame() override;
  virtual void OnButtonClick() = 0;
};

}  // namespace bf
