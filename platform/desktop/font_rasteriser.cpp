/*
 * Measures text and turns it into an alpha bitmap with SDL_ttf. WidestLine and Rasterise both get
 * their font from FontAt, which keeps a limited set of open sizes for each of the two faces. Open
 * has to come first, since it stores the file paths that FontAt opens.
 */
#include "platform/desktop/font_rasteriser.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace bf {

namespace {

// Sizes kept open a face: a screen's labels come in a handful of sizes.
constexpr size_t kOpenSizes = 12;

int WrappedAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

FontRasteriser::~FontRasteriser() {
  for (const Sized& sized : open_)
    TTF_CloseFont(sized.font);
}

bool FontRasteriser::Open(const FontFiles& files, std::string& error) {
  files_ = files;
  // Opening one size of each face now makes a bad file fail here instead of at the first label;
  // both stay open for later use.
  for (bool bold : {false, true})
    if (!FontAt(32, bold)) {
      error = std::string("cannot open the font ") + (bold ? files.bold : files.regular) + ": " +
              TTF_GetError();
      return false;
    }
  return true;
}

// Looks up the size and on a miss opens it or, with 12 sizes of that face open, resizes the one
// with the lowest lastUse. The other face isn't counted. The font stays owned by open_, and a
// later call may resize it, so callers use it before asking again.
TTF_Font* FontRasteriser::FontAt(int pixelSize, bool bold) {
  ++uses_;
  Sized* oldest = nullptr;
  size_t ofFace = 0;
  for (Sized& sized : open_) {
    if (sized.bold != bold) continue;
    if (sized.size == pixelSize) {
      sized.lastUse = uses_;
      return sized.font;
    }
    ++ofFace;
    if (!oldest || sized.lastUse < oldest->lastUse) oldest = &sized;
  }
  if (oldest && ofFace >= kOpenSizes) {
    // A rare size (a text shrunk to fit its rect) takes the place of the one unused longest.
    if (TTF_SetFontSize(oldest->font, pixelSize) != 0) return nullptr;
    *oldest = {oldest->font, bold, pixelSize, uses_};
    return oldest->font;
  }
  TTF_Font* font = TTF_OpenFont((bold ? files_.bold : files_.regular).c_str(), pixelSize);
  if (font) open_.push_back({font, bold, pixelSize, uses_});
  return font;
}

int FontRasteriser::WidestLine(std::string_view text, int pixelSize, bool bold) {
  TTF_Font* font = FontAt(pixelSize, bold);
  if (!font) return 0;
  int widest = 0;
  size_t start = 0;
  while (start <= text.size()) {
    // For "ab\ncde" the pieces are 0 to 2 and 3 to 6; start then becomes 7, past the size of 6,
    // and the loop ends.
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    line_.assign(text.substr(start, end - start));
    int w = 0, h = 0;
    if (!line_.empty() && TTF_SizeUTF8(font, line_.c_str(), &w, &h) == 0)
      widest = std::max(widest, w);
    start = end + 1;
  }
  return widest;
}

bool FontRasteriser::Rasterise(std::string_view text, int pixelSize, bool bold, TextAlign align,
                               TextCoverage& out) {
  TTF_Font* font = FontAt(pixelSize, bold);
  if (!font) return false;
  std::string copy(text);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered = nullptr;
  if (copy.find('\n') != std::string::npos) {
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    // A wrap width of 0 breaks at newlines only.
    rendered = TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), white, 0);
  } else {
    rendered = TTF_RenderUTF8_Blended(font, copy.c_str(), white);
  }
  if (!rendered) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return false;
  // White text: its alpha is all there is to keep.
  out.width = rgba->w;
  out.height = rgba->h;
  out.alpha.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  // Rows in the surface are pitch bytes apart, which can exceed width * 4, while out.alpha is
  // packed. In this format alpha is byte 3 of a pixel on little-endian machines.
  const auto* source = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      out.alpha[static_cast<size_t>(y * rgba->w + x)] = source[y * rgba->pitch + x * 4 + 3];
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace bf
