#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/game_setup.h"
#include "fuzz/fuzz_check.h"
#include "platform/core/clock.h"
#include "platform/runner/script.h"
#include "platform/runner/script_commands.h"
#include "platform/runner/script_player.h"

namespace {

// The commands the game's runner reads: the standard ones and the game's own.
const bf::CommandTable& Commands() {
  static bf::GameServices services;
  static const bf::CommandTable table = [] {
    bf::CommandTable t;
    bf::RegisterStandardCommands(t);
    t.Register({"screenshot", {bf::TextArg("PATH")}, nullptr});
    bf::RegisterGameCommands(t, services);
    return t;
  }();
  return table;
}

}  // namespace

// A script: refused in one line naming its line, or taken with times that run forward, end
// within a day and leave the run an end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  bf::ScriptParse parsed = bf::ParseScript(text, "fuzz.script", Commands());
  if (!parsed.error.empty()) {
    FUZZ_CHECK(parsed.script.lines.empty());
    FUZZ_CHECK(parsed.error.starts_with("fuzz.script:"));
    FUZZ_CHECK(parsed.error.find('\n') == std::string::npos);
    return 0;
  }
  double previous = 0;
  for (const bf::ScriptLine& line : parsed.script.lines) {
    FUZZ_CHECK(std::isfinite(line.time) && line.time >= 0);
    FUZZ_CHECK(line.time <= bf::kLatestScriptTime);
    FUZZ_CHECK(line.time + bf::Clock::kEpsilon >= previous);
    for (const bf::ScriptArg& arg : line.args)
      FUZZ_CHECK(std::isfinite(arg.number));
    previous = line.time;
  }
  return 0;
}
