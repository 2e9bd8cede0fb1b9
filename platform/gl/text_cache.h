#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/gl/shelf_packer.h"
#include "platform/gl/text_rasteriser.h"
#include "platform/ui/label.h"

namespace bf {

// The inked part of a rendered text, in its pixels from the top left: the glyphs fill little
// of a line box, and a software renderer pays for every pixel a text's quads cover.
struct InkBox {
  int x = 0;
  int y = 0;
  int width = 0;  // 0 when nothing is inked
  int height = 0;
};

// The smallest box holding every pixel of `coverage` that is not clear.
InkBox InkOf(const TextCoverage& coverage);

// Where a rendered text sits in the text atlas, in pixels, and its ink within it.
struct TextImage {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  InkBox ink;
};

// Label texts rendered once each, by (text, pixel size, width limit, bold, alignment), into one
// shared coverage texture: every label then draws from the same texture, and a software
// renderer pays dearly for each change of texture. The colour is applied when a text is drawn,
// so a fading label keeps its picture. When the atlas is full, texts not drawn for a while are
// dropped and the rest packed again from their kept copies; the atlas grows if that is not
// enough.
class TextCache {
 public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Makes the atlas (needs a GL context); the texts' pixels come from `rasteriser`, which
  // must outlive the cache.
  void Open(TextRasteriser& rasteriser);

  // The text at `pixelSize`, rendered smaller if need be to fit `maxWidth` pixels (0: no
  // limit). Lines break at "\n". Null for an empty text or one the font cannot render.
  // A call may move the texts already placed, so look everything up before drawing any.
  const TextImage* Get(std::string_view text, int pixelSize, int maxWidth, bool bold,
                       TextAlign align);
  // A text Get has already placed, without rendering or moving anything.
  const TextImage* Find(std::string_view text, int pixelSize, int maxWidth, bool bold,
                        TextAlign align) const;
  GLuint Atlas() const { return atlas_; }
  int AtlasWidth() const { return packer_.Width(); }
  int AtlasHeight() const { return packer_.Height(); }
  // Call once a frame, after drawing.
  void EndFrame() { ++frame_; }
  // Changes whenever the atlas's pixels do, so a frame drawn from it can tell it is still
  // up to date.
  int64_t Version() const { return version_; }
  // How many texts have been rendered so far (a text found again is not rendered).
  int64_t Rendered() const { return rendered_; }

 private:
  struct Key {
    std::string text;
    int size;
    int maxWidth;
    bool bold;
    TextAlign align;
  };
  struct KeyView {
    std::string_view text;
    int size;
    int maxWidth;
    bool bold;
    TextAlign align;
  };
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tie(a.size, a.maxWidth, a.bold, a.align) <
                 std::tie(b.size, b.maxWidth, b.bold, b.align) ||
             (std::tie(a.size, a.maxWidth, a.bold, a.align) ==
                  std::tie(b.size, b.maxWidth, b.bold, b.align) &&
              std::string_view(a.text) < std::string_view(b.text));
    }
  };
  struct Entry {
    TextImage image;
    TextCoverage coverage;  // kept for repacking
    int64_t lastUsed = 0;
    bool placed = false;
  };
  // Renders the text's coverage; false when the font cannot.
  bool Render(const KeyView& key, Entry& entry);
  // Finds the entry room, repacking and then growing the atlas if need be.
  bool MakeRoom(Entry& entry);
  bool Place(Entry& entry);
  // Drops the texts not drawn lately and packs the others again into an atlas of this size.
  void Repack(int width, int height);
  void MakeAtlas(int width, int height);

  TextRasteriser* rasteriser_ = nullptr;
  GLuint atlas_ = 0;
  ShelfPacker packer_{0, 0};
  std::map<Key, Entry, KeyLess> entries_;
  std::vector<uint8_t> padded_;  // a text with its clear padding, as it is uploaded
  int64_t frame_ = 0;
  int64_t version_ = 0;
  int64_t rendered_ = 0;
};

}  // namespace bf
