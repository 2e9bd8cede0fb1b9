/*
 * Turns fuzz bytes into an argument list, parses it, and checks either the refusal or the accepted
 * options. The callback handed to the parser returns the same directory whatever it is asked, so a
 * result depends on the input alone.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/runner/launch_options.h"
#include "platform/runner/script.h"

// A command line, its arguments separated by NUL bytes: refused in one line, or taken with
// every number in its range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  // The <= keeps a last empty argument: "a" followed by NUL gives "a" and "", and empty input
  // gives one empty argument. After the last piece, start is size + 1, which ends the loop.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\0', start);
    if (end == std::string_view::npos) end = text.size();
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  bf::ParsedLaunch parsed =
      bf::ParseLaunchOptions(args, [](const char*) { return std::string("/home/fuzz"); });
  if (!parsed.error.empty()) {
    FUZZ_CHECK(parsed.error.find_first_of("\n\r") == std::string::npos);
    return 0;
  }
  const bf::LaunchOptions& o = parsed.options;
  FUZZ_CHECK(o.fps >= 1 && o.fps <= 1000);
  FUZZ_CHECK(!o.until ||
             (std::isfinite(*o.until) && *o.until >= 0 && *o.until <= bf::kLatestScriptTime));
  FUZZ_CHECK(!o.openScene || (*o.openScene >= 0 && *o.openScene <= 1000));
  FUZZ_CHECK(!o.openSceneName || (!o.openSceneName->empty() && !o.openScene));
  FUZZ_CHECK(o.challenges >= 0 && o.challenges <= 100000);
  FUZZ_CHECK(o.windowWidth >= 100 && o.windowWidth <= 8192);
  FUZZ_CHECK(!o.dataDir.empty());
  return 0;
}
