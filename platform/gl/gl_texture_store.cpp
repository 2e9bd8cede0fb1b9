#include "platform/gl/gl_texture_store.h"

#include <filesystem>
#include <iostream>

#include "platform/gl/mip_levels.h"
#include "platform/gl/texture_painter.h"

namespace bf {

GlTextureStore::GlTextureStore(std::string assetDir, PictureReader readArt)
    : assetDir_(std::move(assetDir)), readArt_(readArt), worker_([this](const std::string& name) {
        return Levels(Load(name), Filtering::Mipmapped);
      }) {
  Picture white(1, 1);
  white.Pixels().assign(4, 255);
  white_ = Upload(white);
}

GlTextureStore::~GlTextureStore() {
  glDeleteTextures(1, &white_);
  for (auto& [name, id] : textures_)
    glDeleteTextures(1, &id);
}

void GlTextureStore::MakeAhead(const TextureLibrary& library) {
  const std::vector<const Texture*>& named = library.Named();
  for (; namedSeen_ < named.size(); ++namedSeen_)
    if (!textures_.contains(named[namedSeen_]->name)) worker_.Ask(named[namedSeen_]->name);
}

GLuint GlTextureStore::Get(const Texture* texture) {
  if (!texture) return white_;
  auto it = textures_.find(texture->name);
  // Uploaded only at the first draw, whenever it was made: the scene pass orders alike pieces
  // by texture, and textures made in another order would change which of two pieces in the
  // same place is seen.
  if (it == textures_.end())
    it =
        textures_
            .emplace(texture->name, UploadLevels(worker_.Take(texture->name), Filtering::Mipmapped))
            .first;
  return it->second;
}

Picture GlTextureStore::Load(std::string_view name) const {
  std::filesystem::path art =
      std::filesystem::path(assetDir_) / "textures" / (std::string(name) + ".png");
  std::error_code ec;
  if (readArt_ && std::filesystem::exists(art, ec)) {
    std::string error;
    if (auto picture = readArt_(art.string(), error)) return std::move(*picture);
    // A broken art file should not cost the picture: say so once and paint it instead.
    std::cerr << "brackenfall: cannot read " << art.string() << " (" << error << "); painting '"
              << name << "' instead\n";
  }
  return PaintNamedPicture(name, kPaintedSize);
}

GLuint GlTextureStore::Upload(const Picture& picture, Filtering filtering) {
  return UploadLevels(Levels(picture, filtering), filtering);
}

std::vector<Picture> GlTextureStore::Levels(const Picture& picture, Filtering filtering) {
  std::vector<Picture> levels{Premultiplied(picture)};
  // The levels are made here rather than by the driver, which on a software renderer builds
  // them with shaders it has to compile first.
  if (filtering == Filtering::Mipmapped)
    while (levels.back().Width() > 1 || levels.back().Height() > 1)
      levels.push_back(HalfSize(levels.back()));
  return levels;
}

GLuint GlTextureStore::UploadLevels(const std::vector<Picture>& levels, Filtering filtering) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (size_t index = 0; index < levels.size(); ++index)
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(index), GL_RGBA8, levels[index].Width(),
                 levels[index].Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 levels[index].Pixels().data());
  if (filtering == Filtering::Mipmapped) {
    // The nearest level, filtered, is sharp enough and half the work of blending two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace bf
