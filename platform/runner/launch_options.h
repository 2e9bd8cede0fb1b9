#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bf {

// What the command line asked for. Empty optionals mean "not given".
struct LaunchOptions {
  bool headless = false;
  bool help = false;
  // "-" reads the script from standard input / writes the trace to standard output.
  std::optional<std::string> scriptPath;
  std::optional<std::string> tracePath;
  uint64_t seed = 1;
  int fps = 60;
  // Unscaled seconds after which the run ends.
  std::optional<double> until;
  std::string dataDir;
  // --open-scene: a build index, or a scene's name for the runner to look up.
  std::optional<int> openScene;
  std::optional<std::string> openSceneName;
  bool echoLog = false;
  // No sound for this run, whatever the player's setting.
  bool mute = false;
  // The simulated outside world.
  std::optional<std::string> remoteConfigPath;
  bool socialOk = true;
  bool online = true;
  bool adsFill = true;
  // A real internet probe against this address instead of the simulated network.
  std::optional<std::string> probeUrl;
  // The QA bot: "win", "lose" or "random", for this many challenges (0: until the run ends).
  std::optional<std::string> autoplay;
  int challenges = 0;
  // The window driver: the window's size; the fixed clock of --fps instead of real time, so a
  // window run replays exactly as headless; frame statistics when it closes; and the question
  // whether this build has the driver at all.
  int windowWidth = 540;
  int windowHeight = 960;
  bool fixedClock = false;
  bool stats = false;
  // In a window, where each frame's time went, a line a frame (--frame-log); empty: none.
  std::string frameLogPath;
  bool hasWindowDriver = false;
};

// One command-line option. Every option lives in one table (see launch_options.cpp), so a new
// one is a single entry there: its name, the placeholder of its value (empty for a flag), a
// line of help, and how it lands in LaunchOptions. `apply` returns a problem, or empty.
struct OptionDef {
  std::string_view name;
  std::string_view valueName;
  std::string_view help;
  std::function<std::string(LaunchOptions&, std::string_view value)> apply;
};

// Reads an environment variable; empty when unset.
using EnvLookup = std::function<std::string(const char* name)>;

struct ParsedLaunch {
  LaunchOptions options;
  // Empty when the command line was good; else one line to show before exiting with status 2.
  std::string error;
};

// `args` are the arguments after the program name. `env` supplies the default data directory.
ParsedLaunch ParseLaunchOptions(std::span<const std::string_view> args, const EnvLookup& env);
// The process environment.
std::string ProcessEnv(const char* name);
// $XDG_DATA_HOME/brackenfall, else $HOME/.local/share/brackenfall, else ./brackenfall-data.
std::string DefaultDataDir(const EnvLookup& env);
// The --help text, built from the option table.
std::string UsageText();

}  // namespace bf
