#pragma once

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace bf {

enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane, Quad };

// Draws its object's transform as a unit primitive (scaled by the transform) with its own
// material instance.
class Renderer : public Component {
  BF_COMPONENT(Renderer, Component)
  Renderer() = default;
  Renderer(Primitive shape, Color color) : primitive(shape) { material.color = color; }

  Primitive primitive = Primitive::Box;
  Material material;
};

}  // namespace bf
