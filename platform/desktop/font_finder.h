#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bf {

// The font files the labels are drawn with, found through fontconfig.
struct FontFiles {
  std::string regular;
  std::string bold;
};

// The largest font file the window opens: its faces are well under a megabyte each.
inline constexpr std::size_t kLargestFontBytes = 32u << 20;

// The file a font pattern ("DejaVu Sans:bold") names on this system, if any.
using FontMatch = std::function<std::optional<std::string>(const char* pattern)>;
// The lookup through fontconfig: scalable faces whose file exists.
std::optional<std::string> MatchThroughFontconfig(const char* pattern);

// "DejaVu Sans" (and its bold), else whatever sans-serif `match` offers. A file found that is
// not a regular file of at most kLargestFontBytes (a FIFO, a device, a huge file) is said in one
// line through `say` and passed over as a missing one is. Empty with a message naming what to
// install when the system has no usable font.
std::optional<FontFiles> FindFonts(std::string& error,
                                   const std::function<void(std::string_view)>& say = {},
                                   const FontMatch& match = MatchThroughFontconfig);

}  // namespace bf
