/*
 * Supplies a copy of the assigned material, or a default using the "ui" shader.
 */
#include "platform/ui/graphic.h"

namespace bf {

Material Graphic::GetRenderingMaterial() const {
  if (material) return *material;
  Material m;
  m.shader = "ui";
  return m;
}

}  // namespace bf
