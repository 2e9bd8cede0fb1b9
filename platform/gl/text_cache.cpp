/*
 * Keeps label texts as patches of one single-channel texture. Get looks a text up by its key,
 * renders it on a miss and has it placed; Place reserves a padded spot from the packer and uploads
 * the pixels there. When no spot is left, MakeRoom repacks and then enlarges the atlas, which
 * moves patches and replaces the texture, so a frame has to Get its texts first and only then read
 * positions and the atlas id. Open must come before the first Get, and EndFrame advances the count
 * by which Repack judges a text's age.
 */
#include "platform/gl/text_cache.h"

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

}  // namespace

InkBox InkOf(const TextCoverage& coverage) {
  // Starts as an inside-out box, so the first inked pixel sets all four sides and a right still at
  // -1 means no ink. Ink in columns 3 to 7 gives left 3 and width 5.
  int left = coverage.width, right = -1, top = coverage.height, bottom = -1;
  for (int y = 0; y < coverage.height; ++y) {
    const uint8_t* row = coverage.alpha.data() + static_cast<size_t>(y) * coverage.width;
    for (int x = 0; x < coverage.width; ++x) {
      if (!row[x]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

TextCache::~TextCache() {
  if (atlas_) glDeleteTextures(1, &atlas_);
}

void TextCache::Open(TextRasteriser& rasteriser) {
  rasteriser_ = &rasteriser;
  MakeAtlas(kAtlasWidth, kAtlasHeight);
}

void TextCache::MakeAtlas(int width, int height) {
  if (atlas_) glDeleteTextures(1, &atlas_);
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Left unset: every text is uploaded with its clear padding, all its drawing reads around it
  // (filling 2 MB from a cleared copy cost 2 ms of the first frame's way).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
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
    if (!Render(view, entry)) return nullptr;
    it =
        entries_.emplace(Key{std::string(text), pixelSize, maxWidth, bold, align}, std::move(entry))
            .first;
  }
  Entry& entry = it->second;
  // Stamped before MakeRoom, since Repack drops entries by lastUsed: a new one still at 0 could be
  // erased while `entry` refers to it.
  entry.lastUsed = frame_;
  if (!entry.placed && !MakeRoom(entry)) {
    entries_.erase(it);
    return nullptr;
  }
  return &entry.image;
}

const TextImage* TextCache::Find(std::string_view text, int pixelSize, int maxWidth, bool bold,
                                 TextAlign align) const {
  // lastUsed is left alone here, so only Get keeps a text from being dropped.
  auto it = entries_.find(KeyView{text, pixelSize, maxWidth, bold, align});
  return it != entries_.end() && it->second.placed ? &it->second.image : nullptr;
}

bool TextCache::MakeRoom(Entry& entry) {
  if (Place(entry)) return true;
  Repack(packer_.Width(), packer_.Height());
  // Everything kept is in use: only a bigger atlas helps.
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  while (!entry.placed) {
    // More height is no help to a text wider than the atlas: at 2048 by 1024, one 3000 wide takes
    // it to 4096 by 1024.
    bool narrow = entry.image.width + 2 * kPadding > packer_.Width();
    int width = narrow ? packer_.Width() * 2 : packer_.Width();
    int height = narrow ? packer_.Height() : packer_.Height() * 2;
    if (width > largest || height > largest) return false;
    Repack(width, height);
  }
  return true;
}

bool TextCache::Render(const KeyView& key, Entry& entry) {
  int size = key.size;
  if (key.maxWidth > 0) {
    int widest = rasteriser_->WidestLine(key.text, size, key.bold);
    // Whole-number division rounds down: size 40 with a widest line of 300 and a limit of 200
    // gives 26. The key keeps the size asked for, so the next lookup still matches.
    if (widest > key.maxWidth) size = std::max(1, size * key.maxWidth / widest);
  }
  ++rendered_;
  if (!rasteriser_->Rasterise(key.text, size, key.bold, key.align, entry.coverage)) return false;
  entry.image.width = entry.coverage.width;
  entry.image.height = entry.coverage.height;
  entry.image.ink = InkOf(entry.coverage);
  return true;
}

bool TextCache::Place(Entry& entry) {
  int w = entry.image.width, h = entry.image.height;
  auto spot = packer_.Place(w + 2 * kPadding, h + 2 * kPadding);
  entry.placed = spot.has_value();
  if (!spot) return false;
  entry.image.x = spot->x + kPadding;
  entry.image.y = spot->y + kPadding;
  const int paddedWidth = w + 2 * kPadding;
  padded_.assign(static_cast<size_t>(paddedWidth) * static_cast<size_t>(h + 2 * kPadding), 0);
  for (int y = 0; y < h; ++y)
    std::copy_n(
        entry.coverage.alpha.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
        padded_.begin() + static_cast<std::ptrdiff_t>(y + kPadding) * paddedWidth + kPadding);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Rows are packed tight at one byte a pixel; under GL's default alignment of 4, a row of 10
  // would be read as 12.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, spot->x, spot->y, paddedWidth, h + 2 * kPadding, GL_RED,
                  GL_UNSIGNED_BYTE, padded_.data());
  ++version_;
  return true;
}

void TextCache::Repack(int width, int height) {
  // A text last used in frame 10 survives a repack up to frame 190 and is dropped from 191 on.
  for (auto it = entries_.begin(); it != entries_.end();)
    it = frame_ - it->second.lastUsed > kKeepFrames ? entries_.erase(it) : std::next(it);
  MakeAtlas(width, height);
  // Tallest first packs the shelves tightest. What does not fit waits for its next use.
  std::vector<Entry*> order;
  // Pointers into the map hold, because its nodes stay put and nothing more is erased here.
  order.reserve(entries_.size());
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
