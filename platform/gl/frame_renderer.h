#pragma once

#include <memory>
#include <string>

#include "platform/gl/particle_renderer.h"
#include "platform/gl/picture.h"
#include "platform/gl/picture_reader.h"
#include "platform/gl/scene_renderer.h"
#include "platform/gl/shown_frame.h"
#include "platform/gl/text_cache.h"
#include "platform/gl/text_rasteriser.h"
#include "platform/gl/ui_renderer.h"

namespace bf {

class Engine;
class GlTextureStore;

// One whole frame into the current GL context's default framebuffer: black bars around the
// letterboxed canvas, the scene through the main camera (its background as the clear
// colour), its particles, then the UI on top.
//
// A frame that would look exactly as the one on screen is not drawn again: a software
// renderer spends most of a frame's time filling pixels, and most screens stand still most of
// the time.
class FrameRenderer {
 public:
  FrameRenderer();
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Needs a current GL ES 3 context. The labels' pixels come from `text`, which must outlive
  // the renderer; art files under `assetDir` are read with `readArt` (null: every picture is
  // painted). False with the reason in `error`.
  bool Init(TextRasteriser& text, const std::string& assetDir, PictureReader readArt,
            std::string& error);
  // Draws the engine's current state for showing. False when nothing was drawn because the
  // frame on screen already shows it.
  bool DrawToShow(Engine& engine, int drawableWidth, int drawableHeight);
  // Once the first frame is shown: has the driver make now, rather than in the second frame,
  // the pipeline states of the UI's own programs that the first frame's shared one stood in for
  // (see UIRenderer). Draws the UI again under a one-pixel scissor over the framebuffer, which
  // the next frame clears. Does nothing after any later frame or a second call.
  void WarmAfterFirstShown(int drawableWidth, int drawableHeight);
  // Draws the engine's current state whatever is on screen, not to be shown (a screenshot).
  void DrawToRead(Engine& engine, int drawableWidth, int drawableHeight);
  // What the last DrawToShow cost, for a log of where a frame's time goes: working the frame
  // out (the texts and pictures it rendered and uploaded first met included) and handing it to
  // the driver. The rasterising comes after, at the driver's flush.
  struct Costs {
    double prepareMs = 0;
    double submitMs = 0;
    int64_t textsRendered = 0;
    int64_t picturesUploaded = 0;
  };
  const Costs& LastCosts() const { return costs_; }
  // How many of the UI's shader variants have been built so far.
  int UiVariantsBuilt() const { return ui_.VariantsBuilt(); }
  // What is on screen may have been lost (the window was uncovered): the next frame is drawn.
  void Invalidate() { shown_.Invalidate(); }
  // What the last Draw left in the framebuffer, rows from the top.
  Picture ReadPixels(int drawableWidth, int drawableHeight) const;

 private:
  // Works out the frame; true when it differs from the one on screen.
  bool Prepare(Engine& engine, int drawableWidth, int drawableHeight);
  void Submit(int drawableWidth, int drawableHeight);

  // What a frame is drawn from besides the scene, the particles and the UI.
  struct Frame {
    int width = 0, height = 0;
    bool hasCamera = false;
    bool particles = false;
    Color background;
    friend bool operator==(const Frame&, const Frame&) = default;
  };
  Frame frame_;
  Costs costs_;
  ShownFrame<Frame> shown_;
  bool reported_ = false;
  std::unique_ptr<GlTextureStore> textures_;
  TextCache text_;
  SceneRenderer scene_;
  ParticleRenderer particles_;
  UIRenderer ui_;
};

}  // namespace bf
