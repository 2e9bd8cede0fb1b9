#include "tools/scene_program.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/desktop/window_driver.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/runner/game_runner.h"
#include "platform/runner/launch_options.h"

namespace bf {

int RunSceneProgram(const std::string& program, int argc, char** argv, const std::string& sceneName,
                    void (*build)(Engine&)) {
  std::vector<std::string_view> args(argv, argv + argc);
  ParsedLaunch parsed = ParseLaunchOptions(args, ProcessEnv);
  if (!parsed.error.empty()) {
    std::cerr << program << ": " << parsed.error << "\n";
    return 2;
  }
  RunnerSetup setup;
  setup.scenes.Add({sceneName, build});
  setup.makeStore = [](std::function<void(std::string_view)>) {
    return std::make_unique<MemoryPreferencesStore>();
  };
  GameRunner runner(parsed.options, setup, std::cerr);
  std::optional<WindowDriver> window;
  if (!parsed.options.headless) {
    window.emplace(WindowSettings{.width = parsed.options.windowWidth,
                                  .height = parsed.options.windowHeight,
                                  .fixedClock = parsed.options.fixedClock,
                                  .fps = parsed.options.fps,
                                  .stats = parsed.options.stats,
                                  .assetDir = WindowDriver::DefaultAssetDir()},
                   std::cout, std::cerr);
    if (!window->Open()) return 1;
    window->RegisterCommands(runner.Commands());
    runner.SetPacer(&*window);
  }
  return runner.Run();
}

}  // namespace bf
