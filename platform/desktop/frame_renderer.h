#pragma once

#include <memory>
#include <string>

#include "platform/desktop/font_finder.h"
#include "platform/desktop/particle_renderer.h"
#include "platform/desktop/picture.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/text_cache.h"
#include "platform/desktop/ui_renderer.h"

namespace bf {

class Engine;
class GlTextureStore;

// One whole frame into the current GL context's default framebuffer: black bars around the
// letterboxed canvas, the scene through the main camera (its background as the clear
// colour), its particles, then the UI on top.
class FrameRenderer {
 public:
  FrameRenderer();
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Needs a current GL ES 3 context. False with the reason in `error`.
  bool Init(const FontFiles& fonts, const std::string& assetDir, std::string& error);
  void Draw(Engine& engine, int drawableWidth, int drawableHeight);
  // What the last Draw left in the framebuffer, rows from the top.
  Picture ReadPixels(int drawableWidth, int drawableHeight) const;

 private:
  std::unique_ptr<GlTextureStore> textures_;
  TextCache text_;
  SceneRenderer scene_;
  ParticleRenderer particles_;
  UIRenderer ui_;
};

}  // namespace bf
