#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace bf {

// A capsule that walks its object through the world: Move goes as far as the way is free and
// slides along the solid colliders it meets instead of passing through them. It is no collider
// itself (add one beside it to be hit by rays or seen by triggers); colliders on its own object
// and its children never block it.
class CharacterMover : public Component {
  BF_COMPONENT(CharacterMover, Component)
  CharacterMover() = default;
  CharacterMover(float r, float h) : radius(r), height(h) {}
  float radius = 0.5f;
  float height = 2.0f;  // along the object's up axis, both caps included
  Vec3 center{0, 0, 0};
  // The gap kept to what it touches, so that the next move does not start inside it.
  float skinWidth = 0.01f;

  // Moves the object by `displacement` (world units); true when something was in the way.
  bool Move(const Vec3& displacement);
};

}  // namespace bf
