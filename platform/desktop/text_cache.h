#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/desktop/font_finder.h"
#include "platform/ui/label.h"

typedef struct _TTF_Font TTF_Font;

namespace bf {

// A label's text rendered once into a texture, white on clear, so any colour can tint it.
struct TextImage {
  GLuint texture = 0;
  int width = 0;   // pixels
  int height = 0;  // pixels
};

// Rendered texts by (text, pixel size, width limit, bold, alignment), kept while they are drawn
// and dropped a few seconds after their last use, so a counting label does not pile up
// textures. The colour is applied when the text is drawn, so a fading label reuses its texture.
class TextCache {
 public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Opens the two faces. False with the reason in `error`.
  bool Open(const FontFiles& files, std::string& error);

  // The text at `pixelSize`, rendered smaller if need be to fit `maxWidth` pixels (0: no
  // limit). Lines break at "\n". Null for an empty text or one the font cannot render.
  const TextImage* Get(std::string_view text, int pixelSize, int maxWidth, bool bold,
                       TextAlign align);
  // Call once a frame: forgets the texts not drawn for a while.
  void EndFrame();
  size_t Size() const { return entries_.size(); }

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
    int64_t lastUsed = 0;
  };
  TextImage Render(const KeyView& key);

  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  std::map<Key, Entry, KeyLess> entries_;
  int64_t frame_ = 0;
};

}  // namespace bf
