#pragma once

#include "platform/core/math.h"

namespace bf {

class SceneObject;

// A 2D affine map in canvas units: linear * p + offset.
struct UIAffine {
  glm::mat2 linear{1.0f};
  Vec2 offset{0, 0};
  Vec2 Apply(const Vec2& p) const { return linear * p + offset; }
};

// From an element's own space (its centre at the origin, x right, y down, canvas units before
// any scale) to the screen: the local positions, rotations about z and scales of the objects
// from the canvas down, the canvas centred on the screen. A positive z angle turns an element
// anticlockwise on the screen, as it would in a y-up world.
UIAffine UITransformOf(const SceneObject& object);

}  // namespace bf
