#pragma once

#include <optional>
#include <string>

#include "platform/gl/picture.h"

namespace bf {

// Reads an art file as RGBA; empty with the reason in `error` when the file is missing or cannot
// be read. The front end brings the decoder.
using PictureReader = std::optional<Picture> (*)(const std::string& path, std::string& error);

}  // namespace bf
