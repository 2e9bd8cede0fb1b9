#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace bf {

enum class TextAlign { Left, Center, Right };

// A line (or lines) of text on a canvas. Labels do not catch the pointer by default.
class Label : public Graphic {
  BF_COMPONENT(Label, Graphic)
  Label() { raycastTarget = false; }
  explicit Label(std::string t, float size = 56) : text(std::move(t)), fontSize(size) {
    raycastTarget = false;
  }

  std::string text;
  float fontSize = 56;
  TextAlign align = TextAlign::Center;
  bool bold = true;
};

}  // namespace bf
