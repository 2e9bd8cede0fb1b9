#pragma once

#include <array>

#include "platform/core/math.h"
#include "platform/ui/image.h"

namespace bf {

// The part of an image's rect that is drawn, as a fan of triangles around points[0], in the
// rect's own units: the centre at (0, 0), x right, y down.
struct FillShape {
  // A full rect is 4 points; a radial fill at most the centre, the top middle, the four
  // corners and the end point.
  std::array<Vec2, 7> points{};
  int count = 0;

  int TriangleCount() const { return count >= 3 ? count - 2 : 0; }
  // Whether a point of the rect is drawn (inside one of the fan's triangles).
  bool Covers(const Vec2& p) const;
  float Area() const;
};

// The shape of an image of this half size: the whole rect when not filled; a horizontal fill
// grows from the left, a vertical one from the bottom, a radial one clockwise from the top.
FillShape ShapeOf(const Image& image, const Vec2& halfSize);
FillShape FillOf(FillMethod method, float amount, const Vec2& halfSize);

}  // namespace bf
