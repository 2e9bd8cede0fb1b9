/*
 * Decides between a windowed and a headless run and sets up the first. The window code sits in a
 * shared module opened with dlopen; its one exported function makes the WindowFront, which then
 * adds its commands to the runner and paces its frames.
 */
#include "platform/runner/window_front.h"

#include <dlfcn.h>

#include <iostream>

#include "platform/runner/game_runner.h"

namespace bf {

namespace {

// Set by the build to the module's path; empty in a build without the window driver.
#ifdef BF_WINDOW_MODULE
constexpr const char* kModule = BF_WINDOW_MODULE;
#else
constexpr const char* kModule = "";
#endif
// Looked up by dlsym, so the module must export it unmangled and with the signature of
// BfMakeWindow, which the cast cannot check.
constexpr const char* kEntry = "bf_make_window";

}  // namespace

WindowSettings WindowSettingsFor(const LaunchOptions& options) {
  return {.width = options.windowWidth,
          .height = options.windowHeight,
          .fixedClock = options.fixedClock,
          .fps = options.fps,
          .stats = options.stats,
          .frameLog = options.frameLogPath,
          .mute = options.mute};
}

bool HasWindowModule() {
  return kModule[0] != '\0';
}

std::unique_ptr<WindowFront> LoadWindow(const WindowSettings& settings, std::ostream& out,
                                        std::ostream& err) {
  if (!HasWindowModule()) {
    err << "this build has no window driver\n";
    return nullptr;
  }
  // Kept loaded for the rest of the process: the window's libraries do not unload cleanly.
  void* module = dlopen(kModule, RTLD_NOW | RTLD_LOCAL);
  // RTLD_NOW binds the module's symbols at load, so an unresolved one is reported here and not in
  // the middle of a run.
  if (!module) {
    err << "the window module would not load: " << dlerror() << "\n";
    return nullptr;
  }
  auto make = reinterpret_cast<BfMakeWindow>(dlsym(module, kEntry));
  if (!make) {
    err << "the window module has no " << kEntry << "\n";
    return nullptr;
  }
  return std::unique_ptr<WindowFront>(make(settings, out, err));
}

int RunInWindowOrHeadless(GameRunner& runner, const LaunchOptions& options) {
  // Declared outside the branch so that it outlives Run: the runner gets only a raw pointer to it.
  std::unique_ptr<WindowFront> window;
  if (!options.headless) {
    window = LoadWindow(WindowSettingsFor(options), std::cout, std::cerr);
    if (!window || !window->Open()) return 1;
    window->RegisterCommands(runner.Commands());
    runner.SetPacer(window.get());
  }
  return runner.Run();
}

}  // namespace bf
