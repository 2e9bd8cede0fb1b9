#pragma once

#include "platform/core/math.h"
#include "platform/ui/label.h"

namespace bf {

// Where a label's rendered text goes in its rect, in the rect's own units (centre at (0, 0),
// y down).
struct TextPlacement {
  Vec2 topLeft{0, 0};
  Vec2 size{0, 0};
  // The factor the text was shrunk by to fit the rect's width (1 when it fits).
  float shrink = 1;
};

// Text of `textSize` (at its font size) shrunk to fit `rectSize` in width, never grown, then
// aligned left, centre or right and centred vertically.
TextPlacement PlaceText(const Vec2& textSize, const Vec2& rectSize, TextAlign align);

}  // namespace bf
