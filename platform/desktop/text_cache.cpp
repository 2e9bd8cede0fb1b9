/*
 * Renders whole texts with SDL_ttf into one shared single-channel GL atlas and hands back where
 * each one lies. A text that Get does not find is turned into coverage bytes by Render, then
 * MakeRoom finds it a spot, repacking or enlarging the atlas when it is full. The bytes stay in
 * the entry, so a repack uploads them again without the font. A repack moves texts and drops stale
 * ones, so request all of a frame's texts with Get before using any position; Find then looks them
 * up without changing anything. Open must succeed first.
 */
#include "platform/desktop/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <iterator>

namespace bf {

namespace {

// Frames a text may go undrawn before a repack may drop it.
constexpr int64_t kKeepFrames = 180;
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;
// Clear pixels around each text, so filtering never reaches its neighbour.
constexpr int kPadding = 1;

// The widest line at the font's current size, in pixels.
int WidestLine(TTF_Font* font, std::string_view text) {
  int widest = 0;
  std::string line;
  size_t start = 0;
  // "<=" ends the loop after the last line even without a final newline: "ab\ncd" gives starts 0
  // and 3, then 6, past its size of 5.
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

// The GL context and SDL_ttf must still be running here.
TextCache::~TextCache() {
  if (atlas_) glDeleteTextures(1, &atlas_);
  if (regular_) TTF_CloseFont(regular_);
  if (bold_) TTF_CloseFont(bold_);
}

bool TextCache::Open(const FontFiles& files, std::string& error) {
  // 32 is only a starting size, as Render sets its own each time.
  regular_ = TTF_OpenFont(files.regular.c_str(), 32);
  bold_ = TTF_OpenFont(files.bold.c_str(), 32);
  if (!regular_ || !bold_) {
    error = std::string("cannot open the font ") + (regular_ ? files.bold : files.regular) + ": " +
            TTF_GetError();
    return false;
  }
  MakeAtlas(kAtlasWidth, kAtlasHeight);
  return true;
}

// The old texture's contents are lost, so every entry must be placed again afterwards, as Repack
// does.
void TextCache::MakeAtlas(int width, int height) {
  if (atlas_) glDeleteTextures(1, &atlas_);
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Cleared, so the padding around every text reads as nothing.
  std::vector<uint8_t> clear(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // Rows are tightly packed bytes; under GL's default alignment of 4, a 5-pixel row would be read
  // as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  packer_.Reset(width, height);
  ++version_;
}

const TextImage* TextCache::Get(std::string_view text, int pixelSize, int maxWidth, bool bold,
                                TextAlign align) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  KeyView view{text, pixelSize, maxWidth, bold, align};
  auto it = entries_.find(view);
  if (it == entries_.end()) {
    Entry entry;
    // A failed render is not stored, so the next Get tries again.
    if (!Render(view, entry)) return nullptr;
    it =
        entries_.emplace(Key{std::string(text), pixelSize, maxWidth, bold, align}, std::move(entry))
            .first;
  }
  Entry& entry = it->second;
  // Must come before MakeRoom: a new entry's lastUsed of 0 could look stale to Repack, which would
  // erase it while it is still referenced here.
  entry.lastUsed = frame_;
  if (!entry.placed && !MakeRoom(entry)) {
    entries_.erase(it);
    return nullptr;
  }
  return &entry.image;
}

const TextImage* TextCache::Find(std::string_view text, int pixelSize, int maxWidth, bool bold,
                                 TextAlign align) const {
  auto it = entries_.find(KeyView{text, pixelSize, maxWidth, bold, align});
  return it != entries_.end() && it->second.placed ? &it->second.image : nullptr;
}

bool TextCache::MakeRoom(Entry& entry) {
  if (Place(entry)) return true;
  Repack(packer_.Width(), packer_.Height());
  // Everything kept is in use: only a bigger atlas helps.
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  // The entry is already in entries_, so each Repack tries to place it too and updates its placed
  // flag.
  while (!entry.placed) {
    // Width doubles only for a text too wide for the atlas: 3000 pixels need 3002, so 2048 becomes
    // 4096. Otherwise height doubles.
    bool narrow = entry.image.width + 2 * kPadding > packer_.Width();
    int width = narrow ? packer_.Width() * 2 : packer_.Width();
    int height = narrow ? packer_.Height() : packer_.Height() * 2;
    if (width > largest || height > largest) return false;
    Repack(width, height);
  }
  return true;
}

bool TextCache::Render(const KeyView& key, Entry& entry) {
  TTF_Font* font = key.bold ? bold_ : regular_;
  TTF_SetFontSize(font, key.size);
  if (key.maxWidth > 0) {
    int widest = WidestLine(font, key.text);
    // Size 40 with a widest line of 400 and a limit of 300 gives 30, rounded down and at least 1.
    if (widest > key.maxWidth) TTF_SetFontSize(font, std::max(1, key.size * key.maxWidth / widest));
  }
  std::string text(key.text);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered = nullptr;
  if (text.find('\n') != std::string::npos) {
    TTF_SetFontWrappedAlign(font, WrappedAlign(key.align));
    // A wrap length of 0 breaks only at newlines.
    rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
  } else {
    rendered = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  if (!rendered) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return false;
  // White text: its alpha is all there is to keep.
  entry.coverage.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  // Alpha is the fourth byte of each pixel on a little-endian machine, and rows step by pitch,
  // which may exceed 4 × width.
  const auto* source = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      entry.coverage[static_cast<size_t>(y * rgba->w + x)] = source[y * rgba->pitch + x * 4 + 3];
  entry.image.width = rgba->w;
  entry.image.height = rgba->h;
  SDL_FreeSurface(rgba);
  return true;
}

bool TextCache::Place(Entry& entry) {
  int w = entry.image.width, h = entry.image.height;
  // A 100 x 30 text reserves 102 x 32 and starts one pixel in.
  auto spot = packer_.Place(w + 2 * kPadding, h + 2 * kPadding);
  entry.placed = spot.has_value();
  if (!spot) return false;
  entry.image.x = spot->x + kPadding;
  entry.image.y = spot->y + kPadding;
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, entry.image.x, entry.image.y, w, h, GL_RED, GL_UNSIGNED_BYTE,
                  entry.coverage.data());
  ++version_;
  return true;
}

void TextCache::Repack(int width, int height) {
  // A text last used at frame 100 is kept at frame 280 and dropped at 281.
  for (auto it = entries_.begin(); it != entries_.end();)
    it = frame_ - it->second.lastUsed > kKeepFrames ? entries_.erase(it) : std::next(it);
  MakeAtlas(width, height);
  // Tallest first packs the shelves tightest. What does not fit waits for its next use.
  std::vector<Entry*> order;
  order.reserve(entries_.size());
  // Map nodes do not move, so these pointers hold while nothing is erased.
  for (auto& [key, entry] : entries_) {
    entry.placed = false;
    order.push_back(&entry);
  }
  std::sort(order.begin(), order.end(),
            [](const Entry* a, const Entry* b) { return a->image.height > b->image.height; });
  for (Entry* e : order)
    Place(*e);
}

}  // namespace bf
