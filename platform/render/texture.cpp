/*
 * Makes each named texture on its first request and hands back that same heap object on later
 * ones.
 */
#include "platform/render/texture.h"

namespace bf {

const Texture* TextureLibrary::Get(std::string_view name) {
  auto it = textures_.find(name);
  if (it == textures_.end()) {
    it = textures_.emplace(std::string(name), std::make_unique<Texture>(Texture{std::string(name)}))
             .first;
    named_.push_back(it->second.get());
  }
  return it->second.get();
}

}  // namespace bf
