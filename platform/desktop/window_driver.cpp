#include "platform/desktop/window_driver.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/desktop/font_finder.h"
#include "platform/desktop/font_rasteriser.h"
#include "platform/desktop/gl_driver_preload.h"
#include "platform/desktop/png_file.h"
#include "platform/gl/frame_renderer.h"
#include "platform/input/input_state.h"
#include "platform/runner/command_table.h"
#include "platform/runtime/runtime.h"

namespace bf {

namespace {

// The queue the sound device is fed ahead: what a sound waits before it is heard.
std::string SoundLatencyText(int underruns) {
  char text[64];
  std::snprintf(text, sizeof text, "%d x %d frames queued, %.0f ms, ran dry %d times",
                OpenAlSink::kBuffers, OpenAlSink::kBufferFrames, OpenAlSink::kLatencySeconds * 1000,
                underruns);
  return text;
}
// A stall (a breakpoint, a dragged window) must not arrive as one enormous frame.
constexpr double kLongestFrame = 0.1;
}  // namespace

std::string WindowDriver::DefaultAssetDir() {
  return BF_ASSET_DIR;
}

WindowDriver::WindowDriver(WindowSettings settings, std::ostream& out, std::ostream& err)
    : settings_(std::move(settings)), out_(out), err_(err) {
  if (settings_.stats) {
    stats_.emplace();
    // What is mapped before the window opens is the game's; what comes after, the window's.
    gameFiles_.emplace();
  }
}

WindowDriver::~WindowDriver() {
  graphics_.reset();
  renderer_.reset();
  text_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (ttfStarted_) TTF_Quit();
  if (sdlStarted_) SDL_Quit();
}

bool WindowDriver::Open() {
  // Without a display SDL falls back to drawing nowhere, and the run would never end; asked for
  // by name (SDL_VIDEODRIVER), that is someone's choice.
  bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driverChosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    err_ << "brackenfall: cannot open a window: there is no display (DISPLAY and WAYLAND_DISPLAY "
            "are unset); use --headless\n";
    return false;
  }
  // The game decides whether the screen may sleep (engine.ScreenNeverSleeps).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The events first: their start looks up a library's functions, which would wait for the
  // driver's loading below to let go of the loader.
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    err_ << "brackenfall: cannot open a window: " << SDL_GetError() << "\n";
    return false;
  }
  sdlStarted_ = true;
  // The graphics driver loads, the fonts are found and the sound device opens while the display
  // connection is made. No device (a server, a virtual display) is no fault: the game is silent.
  // The driver, once loaded, is started while the window is created, and kept started until
  // the renderer's set-up below has compiled its first shaders.
  GlDriverPreload& graphics = graphics_.emplace(ProcessEnv);
  std::string fontError;
  std::vector<std::string> fontNotes;
  OpenAlSink::QuietLogs();  // the environment is changed before another thread reads it
  std::jthread fonts([this, &fontError, &fontNotes] {
    ttfStarted_ = OpenFonts(fontError, fontNotes);
    if (!settings_.mute) sound_.Open();
  });
  // The sound device's opening keeps the sound libraries' words off standard error, which the
  // whole process shares: what is said here waits until it is done, or it would be lost.
  auto fail = [&](const std::string& problem) {
    fonts.join();
    err_ << "brackenfall: " << problem << "\n";
    return false;
  };
  std::string error;
  if (!OpenGlWindow(graphics, error)) return fail(error);
  if (!settings_.frameLog.empty() && !frameLog_.emplace().Open(settings_.frameLog, error))
    return fail(error);
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  SDL_DisplayMode mode{};
  bool rateKnown = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0;
  vsyncWatch_.emplace(1.0 / (rateKnown ? mode.refresh_rate : 60));
  fonts.join();
  for (const std::string& note : fontNotes)
    err_ << "brackenfall: " << note << "\n";
  if (!text_) {
    err_ << "brackenfall: " << fontError << "\n";
    return false;
  }
  renderer_ = std::make_unique<FrameRenderer>();
  bool ready = renderer_->Init(*text_, settings_.assetDir, &ReadPng, error);
  // Its shaders compiled, the window's context holds what the driver set up once.
  graphics.Release();
  if (!ready) {
    err_ << "brackenfall: " << error << "\n";
    return false;
  }
  return true;
}

bool WindowDriver::OpenGlWindow(GlDriverPreload& graphics, std::string& error) {
  // On X the window draws through GLX unless the environment asks for EGL. The software
  // rasteriser's EGL on X opens the window about 20 ms sooner, but it hands every frame to the
  // display through the connection's socket where GLX shares memory with it: about 2 ms a
  // frame more on the main thread at 540 x 960.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // A display that does not answer can leave SDL on the drawing-nowhere fallback.
  const char* driverName = SDL_GetCurrentVideoDriver();
  std::string_view driver = driverName ? driverName : "";
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy")) {
    const char* display = std::getenv("DISPLAY");
    error = std::string("cannot open a window: the display ") +
            (display ? display : std::getenv("WAYLAND_DISPLAY")) +
            " does not answer; use --headless";
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  graphics.Wait();  // the window would load them itself
  window_ = SDL_CreateWindow("Brackenfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings_.width, settings_.height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 108, 192);
  context_ = SDL_GL_CreateContext(window_);
  if (context_) return true;
  error = std::string("cannot get an OpenGL ES 3.0 context: ") + SDL_GetError();
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  return false;
}

bool WindowDriver::OpenFonts(std::string& error, std::vector<std::string>& notes) {
  if (TTF_Init() != 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return false;
  }
  std::optional<FontFiles> files =
      FindFonts(error, [&notes](std::string_view line) { notes.emplace_back(line); });
  auto text = std::make_unique<FontRasteriser>();
  if (files && text->Open(*files, error)) text_ = std::move(text);
  return true;
}

void WindowDriver::RegisterCommands(CommandTable& commands) {
  commands.Register(
      {"screenshot", {TextArg("PATH")}, [this](CommandContext& c, const ScriptLine& line) {
         return Screenshot(c.engine, line.args[0].text);
       }});
}

void WindowDriver::Start(Runtime& runtime) {
  runtime_ = &runtime;
  engine_ = &runtime.GetEngine();
  input_.emplace(engine_->Input());
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  input_->SetWindowSize(w, h);
  lastFrame_ = SDL_GetPerformanceCounter();
  if (sound_.IsOpen()) engine_->Subsystem<AudioSystem>().SetSink(&sound_);
}

std::optional<double> WindowDriver::NextFrame(int64_t frame) {
  if (vsync_ && shown_ && frame > 0) {
    vsyncWatch_->Add(Seconds(lastFrame_, SDL_GetPerformanceCounter()));
    vsync_ = vsyncWatch_->Holds();
  }
  if ((!vsync_ || !shown_) && !settings_.fixedClock && frame > 0) {
    // No vsync to wait for (or no frame was shown to wait on): keep to the rate the game
    // asked for.
    int fps = engine_->TargetFrameRate() > 0 ? engine_->TargetFrameRate() : 60;
    double left = 1.0 / fps - Seconds(lastFrame_, SDL_GetPerformanceCounter());
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
  }
  uint64_t start = SDL_GetPerformanceCounter();
  frame_ = frame;
  if (frame > 0) now_ += std::min(Seconds(lastFrame_, start), kLongestFrame);
  lastFrame_ = start;
  workStart_ = start;
  if (!PumpEvents()) return std::nullopt;
  if (engine_->ScreenNeverSleeps() != screenSaverOff_) {
    screenSaverOff_ = engine_->ScreenNeverSleeps();
    if (screenSaverOff_)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
  if (settings_.fixedClock) return static_cast<double>(frame) / settings_.fps;
  return now_;
}

void WindowDriver::FinishFrame(Engine& engine) {
  uint64_t updated = SDL_GetPerformanceCounter();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  shown_ = renderer_->DrawToShow(engine, w, h);
  uint64_t submitted = SDL_GetPerformanceCounter();
  uint64_t finished = submitted;
  if (stats_ || frameLog_) {
    // The frame's whole cost, the rasterising included, without the wait for vsync.
    if (shown_) glFinish();
    finished = SDL_GetPerformanceCounter();
  }
  double warmMs = 0;
  if (shown_) {
    SDL_GL_SwapWindow(window_);
    if (!firstSwapped_) {
      firstSwapped_ = true;
      if (stats_) stats_->SetFirstShown(ProcessAgeMilliseconds());
      // What the first frame left to be built is built while it is on screen, and counted as
      // its own cost.
      uint64_t warm = SDL_GetPerformanceCounter();
      renderer_->WarmAfterFirstShown(w, h);
      if (stats_ || frameLog_) glFinish();
      warmMs = Seconds(warm, SDL_GetPerformanceCounter()) * 1000.0;
    }
  }
  double totalMs = Seconds(workStart_, finished) * 1000.0 + warmMs;
  if (stats_) stats_->Add(totalMs, shown_);
  if (frameLog_) {
    const FrameRenderer::Costs& costs = renderer_->LastCosts();
    double swap = shown_ ? Seconds(finished, SDL_GetPerformanceCounter()) * 1000.0 - warmMs : 0;
    frameLog_->Write({.index = frame_,
                      .seconds = engine.GetClock().UnscaledTime(),
                      .totalMs = totalMs,
                      .updateMs = Seconds(workStart_, updated) * 1000.0,
                      .prepareMs = costs.prepareMs,
                      .submitMs = costs.submitMs,
                      .rasteriseMs = Seconds(submitted, finished) * 1000.0,
                      .swapMs = swap,
                      .drawn = shown_,
                      .textsRendered = costs.textsRendered,
                      .picturesUploaded = costs.picturesUploaded});
  }
}

void WindowDriver::Stop(Engine&) {
  if (stats_)
    out_ << "brackenfall: "
         << stats_->Summary(PeakMemoryMegabytes(), gameFiles_->AddedResidentMegabytes(),
                            OwnHeapPeakMegabytes())
         << "\n"
         << "brackenfall: sound "
         << (sound_.IsOpen() ? SoundLatencyText(sound_.Underruns())
                             : std::string(settings_.mute ? "muted" : "off: no audio device"))
         << "\n";
  engine_->Subsystem<AudioSystem>().SetSink(nullptr);
  sound_.Close();
  input_.reset();
  engine_ = nullptr;
  runtime_ = nullptr;
}

bool WindowDriver::PumpEvents() {
  SDL_Event event;
  while (!closed_ && SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) closed_ = true;
    if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
    // A reproducible run listens to its script only.
    if (!settings_.fixedClock) input_->Handle(event);
  }
  // Minimised, the game is paused: no frames until the window comes back or is closed.
  while (!closed_ && minimized_) {
    if (!SDL_WaitEvent(&event)) break;
    if (event.type == SDL_QUIT) closed_ = true;
    if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
  }
  return !closed_;
}

void WindowDriver::HandleWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) input_->SetWindowSize(event.data1, event.data2);
  if (event.event == SDL_WINDOWEVENT_EXPOSED) renderer_->Invalidate();
  // A reproducible run is not paused or unfocused by the window manager either.
  if (settings_.fixedClock) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetFocused(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetFocused(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      SetPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      SetPaused(false);
      break;
    default:
      break;
  }
}

void WindowDriver::SetPaused(bool paused) {
  if (paused == minimized_) return;
  minimized_ = paused;
  runtime_->Pause(paused);
}

void WindowDriver::SetFocused(bool focused) {
  // The window manager's first focus is the state the game starts in, not a change.
  if (focused == focused_) return;
  focused_ = focused;
  if (!focused) {
    // A button held as focus goes will never see its release.
    engine_->Input().CancelAll();
    input_->ReleaseTouches();
  }
  runtime_->Focus(focused);
}

std::string WindowDriver::Screenshot(Engine& engine, const std::string& path) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  renderer_->DrawToRead(engine, w, h);
  std::string error;
  if (!WritePng(path, renderer_->ReadPixels(w, h), error))
    return "screenshot: cannot write " + path + ": " + error;
  engine.Log("screenshot " + path + " saved");
  return {};
}

double WindowDriver::Seconds(uint64_t from, uint64_t to) const {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace bf
