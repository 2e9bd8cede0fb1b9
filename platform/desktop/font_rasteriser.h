#pragma once

#include <string>
#include <string_view>

#include "platform/desktop/font_finder.h"
#include "platform/gl/text_rasteriser.h"

typedef struct _TTF_Font TTF_Font;

namespace bf {

// The window's text: the two faces drawn with SDL_ttf, blended (anti-aliased), in white so
// that the coverage is the alpha. Needs TTF_Init first.
class FontRasteriser : public TextRasteriser {
 public:
  FontRasteriser() = default;
  ~FontRasteriser() override;
  FontRasteriser(const FontRasteriser&) = delete;
  FontRasteriser& operator=(const FontRasteriser&) = delete;

  // Opens the two faces. False with the reason.
  bool Open(const FontFiles& files, std::string& error);

  int WidestLine(std::string_view text, int pixelSize, bool bold) override;
  bool Rasterise(std::string_view text, int pixelSize, bool bold, TextAlign align,
                 TextCoverage& out) override;

 private:
  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  std::string line_;
};

}  // namespace bf
