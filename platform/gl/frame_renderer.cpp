#include "platform/gl/frame_renderer.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>

#include "platform/core/engine.h"
#include "platform/gl/gl_texture_store.h"
#include "platform/gl/letterbox.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"

namespace bf {

namespace {
// The canvas of a scene without a camera: the game's ink, so the bars still show.
constexpr Color kNoCamera{0.13f, 0.11f, 0.18f, 1};

double MillisecondsSince(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}
}  // namespace

FrameRenderer::FrameRenderer() = default;
FrameRenderer::~FrameRenderer() = default;

bool FrameRenderer::Init(TextRasteriser& text, const std::string& assetDir, PictureReader readArt,
                         std::string& error) {
  textures_ = std::make_unique<GlTextureStore>(assetDir, readArt);
  text_.Open(text);
  scene_.Init();
  particles_.Init();
  if (!ui_.Init(error)) {
    error = "the renderer's shaders do not build: " + error;
    return false;
  }
  return true;
}

bool FrameRenderer::Prepare(Engine& engine, int drawableWidth, int drawableHeight) {
  Letterbox box = Letterbox::Fit(drawableWidth, drawableHeight);
  textures_->MakeAhead(engine.Textures());
  const Camera* camera = Camera::Main(engine);
  if (camera) {
    scene_.Prepare(engine, *camera, *textures_, box.Height());
    particles_.Prepare(engine, *camera);
  }
  frame_ = {drawableWidth, drawableHeight, camera != nullptr, camera && particles_.Any(),
            camera ? camera->background : kNoCamera};
  ui_.Prepare(engine, box, *textures_, text_);
  // Particles move every frame they play.
  bool same = shown_.Same(frame_) && !frame_.particles && (!camera || scene_.SameAsShown()) &&
              ui_.SameAsShown();
  return !same;
}

void FrameRenderer::Submit(int drawableWidth, int drawableHeight) {
  Letterbox box = Letterbox::Fit(drawableWidth, drawableHeight);
  const Color& background = frame_.background;
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearDepthf(1);
  glClearStencil(0);
  bool bars = box.Width() < drawableWidth || box.Height() < drawableHeight;
  // Clearing is not free on a software renderer: only bars cost a second, scissored clear.
  Color first = bars ? Color{0, 0, 0, 1} : background;
  glClearColor(first.r, first.g, first.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glViewport(box.Left(), box.ViewportBottom(), box.Width(), box.Height());
  if (bars) {
    glScissor(box.Left(), box.ViewportBottom(), box.Width(), box.Height());
    glEnable(GL_SCISSOR_TEST);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  std::string error;
  bool built = true;
  if (frame_.hasCamera) {
    built = scene_.Submit(error) && built;
    built = particles_.Submit(error) && built;
  }
  built = ui_.Submit(box, text_.Atlas(), error) && built;
  if (!built && !reported_) {
    // A shader the driver will not build leaves its pieces out; saying so once is enough.
    std::cerr << "brackenfall: the renderer's shaders do not build: " << error << "\n";
    reported_ = true;
  }
  glDisable(GL_SCISSOR_TEST);
}

bool FrameRenderer::DrawToShow(Engine& engine, int drawableWidth, int drawableHeight) {
  auto start = std::chrono::steady_clock::now();
  int64_t texts = text_.Rendered();
  auto pictures = static_cast<int64_t>(textures_->Uploaded());
  bool changed = Prepare(engine, drawableWidth, drawableHeight);
  costs_ = {MillisecondsSince(start), 0, text_.Rendered() - texts,
            static_cast<int64_t>(textures_->Uploaded()) - pictures};
  if (changed) {
    auto submit = std::chrono::steady_clock::now();
    Submit(drawableWidth, drawableHeight);
    costs_.submitMs = MillisecondsSince(submit);
    shown_.Mark(frame_);
    if (frame_.hasCamera) scene_.MarkShown();
    ui_.MarkShown();
  }
  text_.EndFrame();
  return changed;
}

void FrameRenderer::WarmAfterFirstShown(int drawableWidth, int drawableHeight) {
  // The warm-up's own Submit, like every frame's after the first, draws nothing shared.
  if (ui_.SharedDraws() == 0) return;
  // A software renderer generates a pipeline state's code at its first draw, 3 to 9 ms each
  // even with a warm shader cache. The same batches in the same states, each kind's own
  // program now: only the scissor differs, and it is no part of a state.
  Letterbox box = Letterbox::Fit(drawableWidth, drawableHeight);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box.Left(), box.ViewportBottom(), 1, 1);
  std::string error;
  ui_.Submit(box, text_.Atlas(), error);
  glDisable(GL_SCISSOR_TEST);
}

void FrameRenderer::DrawToRead(Engine& engine, int drawableWidth, int drawableHeight) {
  Prepare(engine, drawableWidth, drawableHeight);
  Submit(drawableWidth, drawableHeight);
}

Picture FrameRenderer::ReadPixels(int drawableWidth, int drawableHeight) const {
  Picture picture(drawableWidth, drawableHeight);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, drawableWidth, drawableHeight, GL_RGBA, GL_UNSIGNED_BYTE,
               picture.Pixels().data());
  // The frame is opaque whatever the blending left in the alpha channel.
  for (size_t i = 3; i < picture.Pixels().size(); i += 4)
    picture.Pixels()[i] = 255;
  // GL's rows start at the bottom; pictures start at the top.
  auto row = static_cast<size_t>(drawableWidth) * 4;
  std::vector<uint8_t>& px = picture.Pixels();
  for (int y = 0; y < drawableHeight / 2; ++y)
    std::swap_ranges(
        px.begin() + static_cast<ptrdiff_t>(row * static_cast<size_t>(y)),
        px.begin() + static_cast<ptrdiff_t>(row * static_cast<size_t>(y + 1)),
        px.begin() + static_cast<ptrdiff_t>(row * static_cast<size_t>(drawableHeight - 1 - y)));
  return picture;
}

}  // namespace bf
