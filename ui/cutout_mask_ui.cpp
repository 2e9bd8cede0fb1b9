/*
 * Changes only the stencil comparison, on a copy of the base image's material.
 */
#include "ui/cutout_mask_ui.h"

#include "platform/ui/mask.h"

namespace bf {

Material CutoutMaskUI::GetRenderingMaterial() const {
  Material copy = Image::GetRenderingMaterial();
  copy.SetInt("_StencilComp", stencil::kNotEqual);
  return copy;
}

}  // namespace bf
