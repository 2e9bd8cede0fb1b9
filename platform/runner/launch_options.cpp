/*
 * Turns the command line into LaunchOptions through one static table, whose entries carry a name,
 * a value placeholder, a help text and a function that checks and stores the value.
 * ParseLaunchOptions walks the arguments from left to right, finds each in the table and applies
 * it, stopping at the first problem. UsageText prints the same table, so a new entry shows up in
 * both parsing and help. The options all land in one object, so a repeated option replaces its
 * earlier value.
 */
#include "platform/runner/launch_options.h"

#include <cstdlib>

#include "platform/runner/number_text.h"
#include "platform/runner/script.h"
#include "platform/text/quoted_text.h"

namespace bf {

namespace {

// Writes `out` only when the value passes, so a refused one leaves the old number in place. Both
// bounds must fit in an int, or the cast below would change the number.
std::string WholeIn(std::string_view value, int64_t min, int64_t max, int& out) {
  auto n = ParseWhole(value);
  if (!n || *n < min || *n > max)
    return "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
           ", got " + QuoteInput(value);
  out = static_cast<int>(*n);
  return {};
}

std::string WindowSize(LaunchOptions& o, std::string_view value) {
  // Splits at the first x: "540x960" gives 540 and 960.
  size_t x = value.find('x');
  auto w = x == std::string_view::npos ? std::nullopt : ParseWhole(value.substr(0, x));
  // The npos test matters here as well: npos + 1 wraps to 0, so a text without an x would be read
  // whole as the height.
  auto h = x == std::string_view::npos ? std::nullopt : ParseWhole(value.substr(x + 1));
  constexpr int64_t kSmallest = 100, kLargest = 8192;
  if (!w || !h || *w < kSmallest || *h < kSmallest || *w > kLargest || *h > kLargest)
    return "expected WIDTHxHEIGHT in pixels, each from 100 to 8192, got " + QuoteInput(value);
  // Stored only after both sides pass, so a bad height never leaves a new width behind.
  o.windowWidth = static_cast<int>(*w);
  o.windowHeight = static_cast<int>(*h);
  return {};
}

// Built on the first call and kept until the program ends, so pointers to its entries stay valid.
// The order of the entries is their order in the help text.
const std::vector<OptionDef>& OptionTable() {
  static const std::vector<OptionDef> table = {
      {"--headless", "", "run with a fixed clock and no window",
       [](LaunchOptions& o, std::string_view) {
         o.headless = true;
         return std::string();
       }},
      {"--script", "FILE", "play the input script FILE (- for standard input)",
       [](LaunchOptions& o, std::string_view v) {
         o.scriptPath = std::string(v);
         return std::string();
       }},
      {"--trace", "FILE", "write the trace as JSON Lines to FILE (- for standard output)",
       [](LaunchOptions& o, std::string_view v) {
         o.tracePath = std::string(v);
         return std::string();
       }},
      {"--seed", "N", "seed of the random source (default 1)",
       [](LaunchOptions& o, std::string_view v) {
         auto n = ParseWhole(v);
         // The sign is checked before the cast, because -1 would otherwise wrap round to the
         // largest uint64_t.
         if (!n || *n < 0) return "expected a whole number from 0 up, got " + QuoteInput(v);
         o.seed = static_cast<uint64_t>(*n);
         return std::string();
       }},
      {"--fps", "N", "frames per second of the fixed clock (default 60)",
       [](LaunchOptions& o, std::string_view v) { return WholeIn(v, 1, 1000, o.fps); }},
      {"--until", "SECONDS", "end the run after SECONDS of unscaled time",
       [](LaunchOptions& o, std::string_view v) {
         auto s = ParseReal(v);
         // Zero is accepted: on the fixed clock the first frame is at time 0, so the run still
         // plays that one frame before it ends.
         if (!s || *s < 0 || *s > kLatestScriptTime)
           return "expected a number of seconds from 0 to " + NumberText(kLatestScriptTime) +
                  ", got " + QuoteInput(v);
         o.until = *s;
         return std::string();
       }},
      {"--data-dir", "DIR",
       "where saved progress lives (default $XDG_DATA_HOME/brackenfall, else "
       "$HOME/.local/share/brackenfall)",
       [](LaunchOptions& o, std::string_view v) {
         // An empty directory has to be refused here, since ParseLaunchOptions takes an empty
         // dataDir to mean that none was given.
         if (v.empty()) return std::string("expected a directory, got an empty text");
         o.dataDir = std::string(v);
         return std::string();
       }},
      {"--open-scene", "N|NAME",
       "open build index N, or the scene named NAME, first instead of the start-up scene; it "
       "becomes the current level",
       [](LaunchOptions& o, std::string_view v) {
         if (v.empty()) return std::string("expected a build index or a scene's name");
         // A name never starts with a digit, so "12x" is a slip rather than a name.
         if (v.front() < '0' || v.front() > '9') {
           // The index and the name exclude each other, so storing one clears the other and the
           // last --open-scene wins.
           o.openScene.reset();
           o.openSceneName = std::string(v);
           return std::string();
         }
         int index = 0;
         // The limit of 1000 is only a first check; the runner compares the index with its scene
         // list when the run begins.
         std::string problem = WholeIn(v, 0, 1000, index);
         if (problem.empty()) {
           o.openScene = index;
           // The runner looks at the name before the index, so a name left from an earlier
           // --open-scene would override this index.
           o.openSceneName.reset();
         }
         return problem;
       }},
      {"--mute", "", "play without sound (the stored sound setting is left as it is)",
       [](LaunchOptions& o, std::string_view) {
         o.mute = true;
         return std::string();
       }},
      {"--log", "", "echo log lines to standard error",
       [](LaunchOptions& o, std::string_view) {
         o.echoLog = true;
         return std::string();
       }},
      {"--remote-config", "FILE",
       "deliver the remote configuration in FILE (a JSON object of keys to texts) 1 s after "
       "the analytics service starts",
       [](LaunchOptions& o, std::string_view v) {
         o.remoteConfigPath = std::string(v);
         return std::string();
       }},
      {"--social", "ok|fail", "whether the social SDK starts (default ok)",
       [](LaunchOptions& o, std::string_view v) {
         if (v != "ok" && v != "fail") return "expected ok or fail, got " + QuoteInput(v);
         // Only the two exact words get this far, so false can only mean "fail".
         o.socialOk = v == "ok";
         return std::string();
       }},
      {"--online", "yes|no", "whether the simulated network is up at launch (default yes)",
       [](LaunchOptions& o, std::string_view v) {
         if (v != "yes" && v != "no") return "expected yes or no, got " + QuoteInput(v);
         o.online = v == "yes";
         return std::string();
       }},
      {"--ads", "fill|nofill", "whether simulated ad loads succeed (default fill)",
       [](LaunchOptions& o, std::string_view v) {
         if (v != "fill" && v != "nofill") return "expected fill or nofill, got " + QuoteInput(v);
         o.adsFill = v == "fill";
         return std::string();
       }},
      {"--probe-url", "URL", "probe the internet with a real GET of URL instead of the simulation",
       [](LaunchOptions& o, std::string_view v) {
         if (v.empty()) return std::string("expected an address, got an empty text");
         o.probeUrl = std::string(v);
         return std::string();
       }},
      {"--autoplay", "win|lose|random",
       "let the QA bot play every challenge to a win, a loss, or either at random with every "
       "choice on the way",
       [](LaunchOptions& o, std::string_view v) {
         if (v != "win" && v != "lose" && v != "random")
           return "expected win, lose or random, got " + QuoteInput(v);
         o.autoplay = std::string(v);
         return std::string();
       }},
      {"--challenges", "N", "with --autoplay, stop after N challenges",
       [](LaunchOptions& o, std::string_view v) { return WholeIn(v, 1, 100000, o.challenges); }},
      {"--window", "WxH", "the window's size in pixels (default 540x960)", WindowSize},
      {"--fixed-clock", "", "in a window, step the fixed clock of --fps instead of real time",
       [](LaunchOptions& o, std::string_view) {
         o.fixedClock = true;
         return std::string();
       }},
      {"--stats", "",
       "in a window, print frame-time percentiles, peak memory and our own heap peak at the end",
       [](LaunchOptions& o, std::string_view) {
         o.stats = true;
         return std::string();
       }},
      {"--frame-log", "FILE",
       "in a window, write where each frame's time went to FILE, a line a frame",
       [](LaunchOptions& o, std::string_view v) {
         // An empty path stands for no frame log, so accepting one would quietly drop the request.
         if (v.empty()) return std::string("expected a file name, got an empty text");
         o.frameLogPath = std::string(v);
         return std::string();
       }},
      {"--has-window-driver", "", "exit with status 0 when this build can open a window",
       [](LaunchOptions& o, std::string_view) {
         o.hasWindowDriver = true;
         return std::string();
       }},
      {"--help", "", "show this help",
       [](LaunchOptions& o, std::string_view) {
         o.help = true;
         return std::string();
       }},
  };
  return table;
}

// Matches the whole argument exactly, so "--seed=3" is not found; the value has to be a separate
// argument.
const OptionDef* FindOption(std::string_view name) {
  for (const OptionDef& def : OptionTable())
    if (def.name == name) return &def;
  return nullptr;
}

}  // namespace

std::string ProcessEnv(const char* name) {
  // getenv gives null for an unset variable, which must not be passed to std::string. Callers
  // can't tell an unset variable from an empty one.
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// A variable set to an empty text counts as unset and falls through to the next choice. The last
// choice is relative, so it depends on the working directory.
std::string DefaultDataDir(const EnvLookup& env) {
  if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/brackenfall";
  if (std::string home = env("HOME"); !home.empty()) return home + "/.local/share/brackenfall";
  return "brackenfall-data";
}

// On an error the returned options hold whatever was applied before it, and dataDir may still be
// empty, so check `error` before using them.
ParsedLaunch ParseLaunchOptions(std::span<const std::string_view> args, const EnvLookup& env) {
  ParsedLaunch parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    const OptionDef* def = FindOption(arg);
    if (!def) {
      parsed.error = (arg.starts_with("-") ? "unknown option " : "unexpected argument ") +
                     QuoteInput(arg) + " (see --help)";
      return parsed;
    }
    // Stays empty for a flag, whose function ignores it. Only a following argument that starts
    // with two dashes is refused as a value, so a lone "-" still reaches --script and --trace.
    std::string_view value;
    if (!def->valueName.empty()) {
      // "--trace --seed 3" forgot the file; taking "--seed" as one would hide that.
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
        parsed.error = std::string(def->name) + " needs a value " + std::string(def->valueName);
        return parsed;
      }
      // Steps over the value so that the loop doesn't take it for an option: with "--seed 3" at
      // the start, i goes from 0 to 1 here and the loop moves on to 2.
      value = args[++i];
    }
    if (std::string problem = def->apply(parsed.options, value); !problem.empty()) {
      parsed.error = std::string(def->name) + ": " + problem;
      return parsed;
    }
  }
  // Filled in after the loop, so the environment is read only when --data-dir was not given.
  if (parsed.options.dataDir.empty()) parsed.options.dataDir = DefaultDataDir(env);
  return parsed;
}

std::string UsageText() {
  std::string out = "usage: brackenfall [options]\n\noptions:\n";
  for (const OptionDef& def : OptionTable()) {
    std::string head = "  " + std::string(def.name);
    if (!def.valueName.empty()) head += " " + std::string(def.valueName);
    // Pads short heads so that the help texts line up: "  --seed N" has 10 characters and gets 12
    // spaces. A longer head, such as that of --autoplay, is left uncut and pushes its help to the
    // right.
    if (head.size() < 22) head.resize(22, ' ');
    out += head + " " + std::string(def.help) + "\n";
  }
  return out;
}

}  // namespace bf
