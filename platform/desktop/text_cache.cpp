#include "platform/desktop/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/desktop/gl_texture_store.h"

namespace bf {

namespace {

// Frames a text may go undrawn before its texture is dropped.
constexpr int64_t kKeepFrames = 180;

// The widest line at the font's current size, in pixels.
int WidestLine(TTF_Font* font, std::string_view text) {
  int widest = 0;
  std::string line;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    line.assign(text.substr(start, end - start));
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
      widest = std::max(widest, w);
    start = end + 1;
  }
  return widest;
}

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

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_)
    glDeleteTextures(1, &entry.image.texture);
  if (regular_) TTF_CloseFont(regular_);
  if (bold_) TTF_CloseFont(bold_);
}

bool TextCache::Open(const FontFiles& files, std::string& error) {
  regular_ = TTF_OpenFont(files.regular.c_str(), 32);
  bold_ = TTF_OpenFont(files.bold.c_str(), 32);
  if (regular_ && bold_) return true;
  error = std::string("cannot open the font ") + (regular_ ? files.bold : files.regular) + ": " +
          TTF_GetError();
  return false;
}

const TextImage* TextCache::Get(std::string_view text, int pixelSize, int maxWidth, bool bold,
                                TextAlign align) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  KeyView view{text, pixelSize, maxWidth, bold, align};
  auto it = entries_.find(view);
  if (it == entries_.end()) {
    TextImage image = Render(view);
    if (!image.texture) return nullptr;
    it = entries_.emplace(Key{std::string(text), pixelSize, maxWidth, bold, align}, Entry{image, 0})
             .first;
  }
  it->second.lastUsed = frame_;
  return &it->second.image;
}

TextImage TextCache::Render(const KeyView& key) {
  TTF_Font* font = key.bold ? bold_ : regular_;
  TTF_SetFontSize(font, key.size);
  if (key.maxWidth > 0) {
    int widest = WidestLine(font, key.text);
    if (widest > key.maxWidth) TTF_SetFontSize(font, std::max(1, key.size * key.maxWidth / widest));
  }
  std::string text(key.text);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered = nullptr;
  if (text.find('\n') != std::string::npos) {
    TTF_SetFontWrappedAlign(font, WrappedAlign(key.align));
    rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
  } else {
    rendered = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  if (!rendered) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return {};
  Picture picture(rgba->w, rgba->h);
  const auto* source = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(source + y * rgba->pitch, rgba->w * 4,
                picture.Pixels().begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
  SDL_FreeSurface(rgba);
  return {GlTextureStore::Upload(picture, GlTextureStore::Filtering::Plain), picture.Width(),
          picture.Height()};
}

void TextCache::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.image.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace bf
