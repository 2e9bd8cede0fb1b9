#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bf {

// A picture known by name. The library hands out one object per name, so two textures are the
// same picture exactly when they are the same object. The window driver draws the picture
// from an art file or paints it procedurally from the name.
struct Texture {
  std::string name;
};
// Sprites are pictures for UI images; the same kind of thing.
using Sprite = Texture;

class TextureLibrary {
 public:
  const Texture* Get(std::string_view name);
  // Every picture named so far, in the order first asked for: a renderer can make them ahead of
  // their first draw.
  const std::vector<const Texture*>& Named() const { return named_; }

 private:
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
  std::vector<const Texture*> named_;
};

}  // namespace bf
