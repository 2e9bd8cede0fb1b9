#pragma once

#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace bf {

// A round primitive (sphere, capsule, cylinder) may be drawn as one screen-facing quad whose
// fragment shader finds the shape under each pixel; the quad must cover the shape's outline on
// screen and little more. This is the smallest such rectangle, in normalised device coordinates
// (x0, y0, x1, y1), for the unit primitive placed by `objectToClip` (the view-projection times
// the part's placement, scaled unevenly or not). Exact: the shapes are ellipsoids, discs and
// the hulls of two of them, whose outlines bound as their ends do. False when some of the shape
// is not in front of the eye, where no such rectangle exists.
bool RoundQuadRect(Primitive primitive, const Mat4& objectToClip, Vec4& rect);

}  // namespace bf
