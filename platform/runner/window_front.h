#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "platform/runner/frame_pacer.h"
#include "platform/runner/launch_options.h"

namespace bf {

class CommandTable;

struct WindowSettings {
  int width = 540;
  int height = 960;
  // Step exactly 1 / fps a frame instead of real time, and listen to the script only, so the
  // run's trace equals the headless one of the same script and seed.
  bool fixedClock = false;
  int fps = 60;
  // Print frame-time percentiles and peak memory when the window closes.
  bool stats = false;
  // Where each frame's time went, a line a frame, to this file (--frame-log); empty: nowhere.
  std::string frameLog;
  // No sound device is opened (--mute).
  bool mute = false;
  // Art files are looked for in <assetDir>/textures; empty: the source tree's.
  std::string assetDir;
};

// The window's part of the command line, the same for the game and every program that runs a
// scene of its own in a window.
WindowSettings WindowSettingsFor(const LaunchOptions& options);

// A window that runs the game: it paces the runner's frames and adds the window's script
// commands. The window driver lives in a module of its own that is loaded only when a window
// is asked for, so that a headless run never loads the window system's and graphics libraries.
class WindowFront : public FramePacer {
 public:
  // Opens the window and its GL context. False after one message on the error stream.
  virtual bool Open() = 0;
  // Adds the window's commands (`screenshot PATH`) in place of the headless runner's skips.
  virtual void RegisterCommands(CommandTable& commands) = 0;
};

// Loads the window module and makes its window (not yet open); null after one message on
// `err` when the module or the libraries it needs cannot be loaded.
std::unique_ptr<WindowFront> LoadWindow(const WindowSettings& settings, std::ostream& out,
                                        std::ostream& err);

// Whether this build has a window module to load.
bool HasWindowModule();

class GameRunner;
// Plays `runner` to its end: in a window (its module loaded, the window opened, its commands
// added and its frames pacing the runner's) unless `options` ask for a headless run. 1 when the
// window will not open, after one message on the error stream.
int RunInWindowOrHeadless(GameRunner& runner, const LaunchOptions& options);

}  // namespace bf

// The module's one entry: a new window, owned by the caller.
extern "C" {
using BfMakeWindow = bf::WindowFront* (*)(const bf::WindowSettings& settings, std::ostream& out,
                                          std::ostream& err);
}
