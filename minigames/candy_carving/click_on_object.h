#pragma once

#include <functional>

#include "platform/core/behaviour.h"

namespace bf {

// A pressable object that hands itself to its owner's callback.
class ClickOnObject : public Behaviour {
  BF_COMPONENT(ClickOnObject, Behaviour)

  std::function<void(ClickOnObject&)> OnClick;
  bool CanClick = false;

  void OnPress() override {
    if (CanClick && OnClick) OnClick(*this);
  }
};

}  // namespace bf
