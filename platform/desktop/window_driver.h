#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/openal_sink.h"
#include "platform/desktop/frame_log.h"
#include "platform/desktop/frame_stats.h"
#include "platform/desktop/gl_driver_preload.h"
#include "platform/desktop/vsync_watch.h"
#include "platform/desktop/window_input.h"
#include "platform/runner/window_front.h"

struct SDL_Window;

namespace bf {

class CommandTable;
class Engine;
class Runtime;
class FontRasteriser;
class FrameRenderer;

// The window driver: a resizable portrait window with the canvas letterboxed in it, drawn with
// OpenGL ES 3 at the display's rate, the mouse and touches as the engine's pointer and
// fingers, focus and minimising as the application's focus and pause. It paces the runner's
// frames, so scripts and traces work as they do headless, plus `screenshot PATH`.
class WindowDriver : public WindowFront {
 public:
  // The art directory of the source tree, where a run finds assets/textures.
  static std::string DefaultAssetDir();

  WindowDriver(WindowSettings settings, std::ostream& out, std::ostream& err);
  ~WindowDriver() override;
  WindowDriver(const WindowDriver&) = delete;
  WindowDriver& operator=(const WindowDriver&) = delete;

  // Opens the window and its GL context, finds the fonts and builds the renderer. False after
  // one message on `err` (no display, no GL ES 3, no font).
  bool Open() override;
  // Adds `screenshot PATH` (the frame as PNG), in place of the headless runner's skip.
  void RegisterCommands(CommandTable& commands) override;

  void Start(Runtime& runtime) override;
  std::optional<double> NextFrame(int64_t frame) override;
  void FinishFrame(Engine& engine) override;
  void Stop(Engine& engine) override;

 private:
  // Starts the font renderer and opens the labels' fonts (text_); run on a worker while the
  // window opens, so what it has to say about the font files is kept in `notes` for the
  // window's thread to tell. True when the font renderer started (to be stopped), with or
  // without fonts: without, the reason is in `error`.
  bool OpenFonts(std::string& error, std::vector<std::string>& notes);
  // Starts the video subsystem (the display connection, while `graphics` loads) and creates
  // the window and its context (through GLX on X, or EGL where the environment asks for it).
  bool OpenGlWindow(GlDriverPreload& graphics, std::string& error);
  // False once the window has been closed.
  bool PumpEvents();
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  // Draws the engine's current state and writes it as PNG. A problem, or empty.
  std::string Screenshot(Engine& engine, const std::string& path);
  double Seconds(uint64_t from, uint64_t to) const;

  WindowSettings settings_;
  std::ostream& out_;
  std::ostream& err_;
  // Made and released by Open; gone before the window's libraries stop.
  std::optional<GlDriverPreload> graphics_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
  bool ttfStarted_ = false;
  std::unique_ptr<FontRasteriser> text_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::optional<WindowInput> input_;
  Runtime* runtime_ = nullptr;
  Engine* engine_ = nullptr;

  bool vsync_ = false;
  std::optional<VsyncWatch> vsyncWatch_;
  // Whether the last frame was drawn and shown; unchanged frames are not.
  bool shown_ = false;
  bool firstSwapped_ = false;
  bool focused_ = true;
  bool minimized_ = false;
  bool closed_ = false;
  bool screenSaverOff_ = false;
  double now_ = 0;
  uint64_t lastFrame_ = 0;
  uint64_t workStart_ = 0;
  int64_t frame_ = 0;
  std::optional<FrameStats> stats_;
  std::optional<FrameLog> frameLog_;
  std::optional<MappedFiles> gameFiles_;
  OpenAlSink sound_;
};

}  // namespace bf
