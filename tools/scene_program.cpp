/*
 * Turns the arguments into launch options and plays a single scene with them. Options that fail to
 * parse are reported on stderr and end the program with status 2 before a runner is made;
 * otherwise the scene and a store factory go into the runner's setup.
 */
#include "tools/scene_program.h"

#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/prefs/memory_preferences_store.h"
#include "platform/runner/game_runner.h"
#include "platform/runner/launch_options.h"
#include "platform/runner/window_front.h"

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
  return RunInWindowOrHeadless(runner, parsed.options);
}

}  // namespace bf
