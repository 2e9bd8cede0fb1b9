#pragma once

#include "platform/ui/image.h"

namespace bf {

// A darkening image drawn everywhere except inside the mask shape above it: its material
// compares the stencil with "not equal".
class CutoutMaskUI : public Image {
  BF_COMPONENT(CutoutMaskUI, Image)
  Material GetRenderingMaterial() const override;
};

}  // namespace bf
