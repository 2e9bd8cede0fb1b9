#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runner/command_table.h"
#include "platform/runner/game_runner.h"
#include "platform/runner/launch_options.h"
#include "platform/services/build_settings.h"
#include "platform/services/remote_config.h"
#include "platform/services/simulated_services.h"

namespace bf {

class Engine;
class SimulatedServices;

// What a run of the game needs besides the engine: the build settings and the remote
// configuration file the options name.
struct GameSetup {
  BuildSettings settings;
  std::optional<RemoteConfig> remoteConfig;
  LaunchOptions options;
};

// Reads the settings shipped with the build and the files the options name. Empty optional and
// a message in `error` when something is missing or malformed.
std::optional<GameSetup> PrepareGame(const LaunchOptions& options, std::string& error);

// The outside services of one run: made when the engine exists, dropped after it.
class GameServices {
 public:
  // Wires a fresh engine: simulated services set up by the options, and the store's writes
  // traced.
  void Attach(Engine& engine, const GameSetup& setup);
  SimulatedServices* Get() const { return services_.get(); }
  ~GameServices();

 private:
  std::unique_ptr<SimulatedServices> services_;
};

// Writes a "prefs" trace record for every value written to the engine's store.
void TracePrefsWrites(Engine& engine);

// The commands of the simulated world and the QA shortcut: end, network, ads, remote, social.
void RegisterGameCommands(CommandTable& commands, const GameServices& services);

// The runner's view of the game: its scenes and store, the persistent manager object made in a
// scene opened directly, and with --autoplay the QA bot.
RunnerSetup MakeRunnerSetup(const GameSetup& setup, GameServices& services);

}  // namespace bf
