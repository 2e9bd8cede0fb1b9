#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/label.h"

namespace bf {

// A text's coverage: width × height bytes, rows from the top, 255 where the glyphs are solid.
struct TextCoverage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;
};

// Draws the pixels of texts for the text cache, in the regular face or the bold one. Each front
// end answers with what draws text best where it runs.
class TextRasteriser {
 public:
  virtual ~TextRasteriser() = default;
  // The width in pixels of the widest of the text's lines (broken at "\n") at `pixelSize`.
  virtual int WidestLine(std::string_view text, int pixelSize, bool bold) = 0;
  // The text at `pixelSize`, its lines broken at "\n" and aligned; false when the font cannot
  // draw it.
  virtual bool Rasterise(std::string_view text, int pixelSize, bool bold, TextAlign align,
                         TextCoverage& out) = 0;
};

}  // namespace bf
