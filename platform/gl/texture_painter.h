#pragma once

#include <string_view>

#include "platform/gl/picture.h"

namespace bf {

// Paints the picture a texture name stands for, so the game is recognisable before it has
// art: the four cookie shapes, the six hats, game icons ("game_…"), the coin and the two
// chests; any other name gets a soft colour of its own with its first letter.
Picture PaintNamedPicture(std::string_view name, int size);

}  // namespace bf
