#pragma once

#include <optional>
#include <string>

#include "platform/gl/picture.h"

namespace bf {

// Reads a PNG file as RGBA; empty when the file is missing or not a PNG, with the reason in
// `error`.
std::optional<Picture> ReadPng(const std::string& path, std::string& error);
// Writes an RGBA picture; false with the reason in `error` when it cannot.
bool WritePng(const std::string& path, const Picture& picture, std::string& error);

}  // namespace bf
