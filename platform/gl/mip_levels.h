#pragma once

#include "platform/gl/picture.h"

namespace bf {

// The next smaller level of a picture's mipmaps: half its size in each direction (never below
// one pixel), each pixel the mean of the two by two it stands for, rounded. Made on the CPU when
// a texture is made, so drawing never waits for the driver to build them.
Picture HalfSize(const Picture& picture);

// Alpha folded into the colour channels, so that filtering and halving never pull the colour of
// clear pixels into an edge.
Picture Premultiplied(const Picture& picture);

}  // namespace bf
