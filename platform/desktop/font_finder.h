#pragma once

#include <optional>
#include <string>

namespace bf {

// The font files the labels are drawn with, found through fontconfig.
struct FontFiles {
  std::string regular;
  std::string bold;
};

// "DejaVu Sans" (and its bold), else whatever sans-serif fontconfig offers. Empty with a
// message naming what to install when the system has no usable font.
std::optional<FontFiles> FindFonts(std::string& error);

}  // namespace bf
