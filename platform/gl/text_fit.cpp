/*
 * Scales a text down to its rect's width, then sets it against the chosen side, measuring from the
 * rect's centre.
 */
#include "platform/gl/text_fit.h"

#include <algorithm>

namespace bf {

TextPlacement PlaceText(const Vec2& textSize, const Vec2& rectSize, TextAlign align) {
  TextPlacement p;
  // A text 300 wide in a rect of 200 shrinks to two thirds; a negative rect width counts as 0.
  if (textSize.x > rectSize.x && textSize.x > 0) p.shrink = std::max(rectSize.x, 0.0f) / textSize.x;
  p.size = textSize * p.shrink;
  float left = -rectSize.x * 0.5f;
  switch (align) {
    case TextAlign::Left:
      p.topLeft.x = left;
      break;
    case TextAlign::Center:
      p.topLeft.x = -p.size.x * 0.5f;
      break;
    case TextAlign::Right:
      p.topLeft.x = rectSize.x * 0.5f - p.size.x;
      break;
  }
  p.topLeft.y = -p.size.y * 0.5f;
  return p;
}

}  // namespace bf
