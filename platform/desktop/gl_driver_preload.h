#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/runner/launch_options.h"

namespace bf {

// Loads the GL library (GLX's, or EGL's where EGL is asked for) and the graphics driver that
// the window will pick, on a worker thread, so that creating the window finds them loaded.
// Their loading and relocation (the driver carries a whole compiler) is the largest part of
// opening a window, and it can run while the display connection is made, which loads no
// library.
//
// The files are found the way the window's own loading finds them: the same names through the
// dynamic loader, and the settings that steer that loading (a GL library named for the window,
// a vendor or a driver chosen, driver directories) are honoured. A file that is not there is
// skipped: the window then loads what it needs itself, as it would without this.
//
// Once the driver is loaded, the worker goes on to start it (GlDriverWarmup) while the window
// is created, and keeps it started until this is destroyed: after the window's context has
// compiled its first shaders.
class GlDriverPreload {
 public:
  // One file to load: the first of `candidates` that loads. A name without a slash goes
  // through the loader's search; with `besideLast`, a candidate is a path relative to the
  // directory of the file loaded just before (a driver beside its vendor's GL library).
  struct Step {
    std::vector<std::string> candidates;
    bool besideLast = false;
    friend bool operator==(const Step&, const Step&) = default;
  };
  // The window library's setting that picks EGL over GLX on X.
  static constexpr const char* kForceEgl = "SDL_VIDEO_X11_FORCE_EGL";
  // Whether a window on X draws through EGL: only when the setting in the environment asks for
  // it; the window asks for GLX.
  static bool UsesEgl(const EnvLookup& env);
  // What would be loaded, in order; nothing when the window will not open on X (another video
  // driver, a Wayland display).
  static std::vector<Step> Plan(const EnvLookup& env);

  // Starts loading the plan's files on a worker.
  explicit GlDriverPreload(const EnvLookup& env);
  // Lets the driver's warm-up go (Release) and waits for the worker; what it loaded stays
  // loaded for the rest of the process.
  ~GlDriverPreload();
  GlDriverPreload(const GlDriverPreload&) = delete;
  GlDriverPreload& operator=(const GlDriverPreload&) = delete;

  // Waits until the worker has loaded the files; those it loaded, in order, as the loader
  // found them.
  const std::vector<std::string>& Wait();
  // Lets the driver's warm-up go without waiting: once the window's context has compiled, the
  // worker lets go of its own context and display while the first frame is made.
  void Release();

 private:
  std::vector<std::string> loaded_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool loadedAll_ = false;
  bool released_ = false;
  std::thread worker_;
};

}  // namespace bf
