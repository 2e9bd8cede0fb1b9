#include "platform/gl/gl_texture_store.h"

#include <filesystem>
#include <iostream>

#include "platform/gl/mip_levels.h"
#include "platform/gl/texture_painter.h"

namespace bf {

GlTextureStore::GlTextureStore(std::string assetDir, PictureReader readArt)
    : assetDir_(std::move(assetDir)), readArt_(readArt) {
  Picture white(1, 1);
  white.Pixels().assign(4, 255);
  white_ = Upload(white);
}

GlTextureStore::~GlTextureStore() {
  glDeleteTextures(1, &white_);
  for (auto& [name, id] : textures_)
    glDeleteTextures(1, &id);
}

GLuint GlTextureStore::Get(const Texture* texture) {
  if (!texture) return white_;
  auto it = textures_.find(texture->name);
  if (it == textures_.end())
    it = textures_.emplace(texture->name, Upload(Load(texture->name))).first;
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
  Picture level = Premultiplied(picture);
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, level.Width(), level.Height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, level.Pixels().data());
  if (filtering == Filtering::Mipmapped) {
    // The levels are made here rather than by the driver, which on a software renderer builds
    // them with shaders it has to compile first.
    for (int index = 1; level.Width() > 1 || level.Height() > 1; ++index) {
      level = HalfSize(level);
      glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.Width(), level.Height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, level.Pixels().data());
    }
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
