#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/material.h"

namespace bf {

// Something drawn on a canvas. A raycast target catches the pointer: it is what "the pointer
// is over a control" looks for, and it keeps a press from reaching scene objects.
class Graphic : public Component {
  BF_COMPONENT(Graphic, Component)
  Color color;
  bool raycastTarget = true;
  // The material the UI system renders with. Null means the default UI material.
  const Material* material = nullptr;

  // The material to render this graphic with; an override may return a modified copy.
  virtual Material GetRenderingMaterial() const;
};

}  // namespace bf
