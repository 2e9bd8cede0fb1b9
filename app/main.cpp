#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/headless/headless_runner.h"
#include "platform/headless/launch_options.h"
#include "platform/prefs/file_preferences_store.h"
#include "scenes/build_order.h"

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

  bf::RunnerSetup setup;
  setup.scenes = bf::BuildOrder();
  setup.makeStore = [dataDir = options.dataDir](std::function<void(std::string_view)> log) {
    return std::make_unique<bf::FilePreferencesStore>(dataDir, std::move(log));
  };
  bf::HeadlessRunner runner(options, std::move(setup), std::cerr);
  return runner.Run();
}
