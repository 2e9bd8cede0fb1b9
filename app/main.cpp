#include <iostream>
#include <string_view>
#include <vector>

#include "app/game_setup.h"
#include "platform/runner/game_runner.h"
#include "platform/runner/launch_options.h"
#include "platform/runner/quit_signals.h"
#include "platform/runner/window_front.h"
#include "services/game_sounds.h"

int main(int argc, char** argv) {
  // From the start: a quit signal while the game prepares (the window opens, a script comes
  // from a pipe) ends the run after its first frame instead of killing the process.
  bf::QuitSignals quitSignals;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  bf::ParsedLaunch parsed = bf::ParseLaunchOptions(args, bf::ProcessEnv);
  if (!parsed.error.empty()) {
    std::cerr << "brackenfall: " << parsed.error << "\n";
    return 2;
  }
  const bf::LaunchOptions& options = parsed.options;
  if (options.help) {
    std::cout << bf::UsageText();
    return 0;
  }
  if (options.hasWindowDriver) return bf::HasWindowModule() ? 0 : 1;
  if (!options.headless && !bf::HasWindowModule()) {
    std::cerr << "brackenfall: this build has no window driver; use --headless\n";
    return 2;
  }
  std::string problem;
  std::optional<bf::GameSetup> setup = bf::PrepareGame(options, problem);
  if (!setup) {
    std::cerr << "brackenfall: " << problem << "\n";
    return 2;
  }
  bf::GameServices services;
  bf::GameRunner runner(options, bf::MakeRunnerSetup(*setup, services), std::cerr);
  bf::RegisterGameCommands(runner.Commands(), services);
  // The sounds are made on a worker while the window and its context open; the first sound
  // waits for them only if it comes first. Muted or headless, nothing will ask for them.
  if (!options.headless && !options.mute) bf::StartSynthesisingGameSounds();
  // The window's libraries are loaded only here: a headless run never maps them.
  return bf::RunInWindowOrHeadless(runner, options);
}
