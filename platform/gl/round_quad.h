#pragma once

#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace bf {

// A rectangle on screen in normalised device coordinates: its corners are middle ± along ±
// across, the two at right angles to each other in pixels.
struct RoundQuad {
  Vec2 middle{0}, along{0}, across{0};
  friend bool operator==(const RoundQuad&, const RoundQuad&) = default;
};

// An ellipsoid in a primitive's own space: its middle and its radii along the space's axes.
struct Ellipsoid {
  Vec3 middle{0}, radii{0};
};

// A round primitive (sphere, capsule, cylinder) may be drawn as one screen-facing quad whose
// fragment shader finds the shape under each pixel; the quad must cover the shape's outline on
// screen and little more. This is the smallest such rectangle for the unit primitive placed by
// `objectToClip` (the view-projection times the part's placement, scaled unevenly or not) on a
// viewport of `viewport` pixels: a capsule's or a cylinder's lies along the primitive's own
// axis as it runs on screen, so that a limb swung aslant costs little more than its outline; a
// sphere's along the screen's rows. Exact: the shapes are ellipsoids, discs and the hulls of
// two of them, whose outlines bound as their ends do. With `nested`, the quad holds that
// ellipsoid too (hair drawn in its head's quad). False when some of the shape is not in front of
// the eye, where no such rectangle exists.
bool RoundQuadOnScreen(Primitive primitive, const Mat4& objectToClip, Vec2 viewport,
                       RoundQuad& quad, const Ellipsoid* nested = nullptr);

}  // namespace bf
