#include <iostream>
#include <string_view>
#include <vector>

#include "app/game_setup.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/launch_options.h"

int main(int argc, char** argv) {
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
  if (!options.headless) {
    std::cerr << "brackenfall: the window driver is not built yet; use --headless\n";
    return 2;
  }
  std::string problem;
  std::optional<bf::GameSetup> setup = bf::PrepareGame(options, problem);
  if (!setup) {
    std::cerr << "brackenfall: " << problem << "\n";
    return 2;
  }
  bf::GameServices services;
  bf::HeadlessRunner runner(options, bf::MakeRunnerSetup(*setup, services), std::cerr);
  bf::RegisterGameCommands(runner.Commands(), services);
  return runner.Run();
}
