#include <iostream>
#include <string_view>
#include <vector>

#include "app/game_setup.h"
#include "platform/runner/game_runner.h"
#include "platform/runner/launch_options.h"
#ifdef BF_HAS_WINDOW
#include "platform/desktop/window_driver.h"
#endif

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
#ifdef BF_HAS_WINDOW
  if (options.hasWindowDriver) return 0;
#else
  if (options.hasWindowDriver) return 1;
  if (!options.headless) {
    std::cerr << "brackenfall: this build has no window driver; use --headless\n";
    return 2;
  }
#endif
  std::string problem;
  std::optional<bf::GameSetup> setup = bf::PrepareGame(options, problem);
  if (!setup) {
    std::cerr << "brackenfall: " << problem << "\n";
    return 2;
  }
  bf::GameServices services;
  bf::GameRunner runner(options, bf::MakeRunnerSetup(*setup, services), std::cerr);
  bf::RegisterGameCommands(runner.Commands(), services);
#ifdef BF_HAS_WINDOW
  std::optional<bf::WindowDriver> window;
  if (!options.headless) {
    window.emplace(bf::WindowSettings{.width = options.windowWidth,
                                      .height = options.windowHeight,
                                      .fixedClock = options.fixedClock,
                                      .fps = options.fps,
                                      .stats = options.stats,
                                      .mute = options.mute,
                                      .assetDir = bf::WindowDriver::DefaultAssetDir()},
                   std::cout, std::cerr);
    if (!window->Open()) return 1;
    window->RegisterCommands(runner.Commands());
    runner.SetPacer(&*window);
  }
#endif
  return runner.Run();
}
