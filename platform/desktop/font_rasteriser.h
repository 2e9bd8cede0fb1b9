#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/font_finder.h"
#include "platform/gl/text_rasteriser.h"

typedef struct _TTF_Font TTF_Font;

namespace bf {

// The window's text: the two faces drawn with SDL_ttf, blended (anti-aliased), in white so
// that the coverage is the alpha. Needs TTF_Init first.
//
// Each face is kept open at the few sizes drawn lately: changing an open font's size throws
// away the glyphs it has rendered, and a label that changes every frame (a count, a timer)
// would otherwise render every glyph of its text from the outlines again.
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
  struct Sized {
    TTF_Font* font;
    bool bold;
    int size;
    int64_t lastUse;
  };
  // The face at that size, opened or resized as need be; null if the file will not open.
  TTF_Font* FontAt(int pixelSize, bool bold);

  FontFiles files_;
  std::vector<Sized> open_;
  int64_t uses_ = 0;
  std::string line_;
};

}  // namespace bf
