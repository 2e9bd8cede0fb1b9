#pragma once

#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace bf {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A UI picture: a colour, an optional sprite and, when filled, the part of it shown.
class Image : public Graphic {
  BF_COMPONENT(Image, Graphic)
  Image() = default;
  explicit Image(Color c, const Sprite* s = nullptr) : sprite(s) { color = c; }

  const Sprite* sprite = nullptr;
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  // Rounded corners, in canvas units, for the procedural look of panels and buttons.
  float cornerRadius = 0.0f;
};

}  // namespace bf
