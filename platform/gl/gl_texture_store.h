#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gl/picture.h"
#include "platform/gl/picture_reader.h"
#include "platform/gl/picture_worker.h"
#include "platform/render/texture.h"

namespace bf {

// The GL textures of the pictures the game names. A name's picture is the art file
// <asset dir>/textures/<name>.png when there is one and a reader for it, else painted from the
// name; either way it is made once and kept. The pictures a scene names as it is built are
// made on a worker while it plays, so the panel that first shows one does not paint it.
class GlTextureStore {
 public:
  static constexpr int kPaintedSize = 256;

  GlTextureStore(std::string assetDir, PictureReader readArt);
  ~GlTextureStore();
  GlTextureStore(const GlTextureStore&) = delete;
  GlTextureStore& operator=(const GlTextureStore&) = delete;

  // Hands the pictures named since the last call to the worker. Once a frame, before anything
  // is drawn.
  void MakeAhead(const TextureLibrary& library);
  // A plain white texture for a null one, so every draw can sample.
  GLuint Get(const Texture* texture);
  GLuint White() const { return white_; }
  // How many named pictures have been uploaded so far.
  size_t Uploaded() const { return textures_.size(); }

  // A new GL texture holding the picture with its alpha premultiplied, clamped at the edges.
  // Pictures drawn at many sizes want mipmaps; text, drawn at the size it was rendered, does
  // not, and a software renderer samples it faster without.
  enum class Filtering { Mipmapped, Plain };
  static GLuint Upload(const Picture& picture, Filtering filtering = Filtering::Mipmapped);

 private:
  // The picture with its alpha premultiplied and, mipmapped, its halvings down to a pixel.
  static std::vector<Picture> Levels(const Picture& picture, Filtering filtering);
  static GLuint UploadLevels(const std::vector<Picture>& levels, Filtering filtering);
  Picture Load(std::string_view name) const;

  std::string assetDir_;
  PictureReader readArt_;
  GLuint white_ = 0;
  std::map<std::string, GLuint, std::less<>> textures_;
  size_t namedSeen_ = 0;
  // Last: its thread reads the members above, so it stops before they go.
  PictureWorker worker_;
};

}  // namespace bf
