#pragma once

#include <string>
#include <string_view>

#include "platform/gl/text_rasteriser.h"

namespace bf {

// The page's text: drawn by the browser into a 2D canvas of its own, white on transparent so
// that the alpha is the coverage, in the font faces the page loaded from the same font files
// as the desktop's (the family name below, regular and bold).
class CanvasTextRasteriser : public TextRasteriser {
 public:
  static constexpr std::string_view kFamily = "BrackenfallSans";

  int WidestLine(std::string_view text, int pixelSize, bool bold) override;
  bool Rasterise(std::string_view text, int pixelSize, bool bold, TextAlign align,
                 TextCoverage& out) override;

 private:
  std::string text_;
};

}  // namespace bf
