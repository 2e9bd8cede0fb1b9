// The entry of the window module (see platform/runner/window_front.h).
#include "platform/desktop/window_driver.h"

extern "C" [[gnu::visibility("default")]] bf::WindowFront* bf_make_window(
    const bf::WindowSettings& settings, std::ostream& out, std::ostream& err) {
  bf::WindowSettings s = settings;
  if (s.assetDir.empty()) s.assetDir = bf::WindowDriver::DefaultAssetDir();
  return new bf::WindowDriver(std::move(s), out, err);
}
