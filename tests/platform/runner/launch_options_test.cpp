/*
 * Checks how command-line words become launch options or a single error text. The tests go through
 * Parse, which supplies a made-up environment so that results do not depend on the machine. One
 * test carries the parsed options on into the window settings, and a parameterised suite compares
 * whole error messages, so rewording an error means changing its case here.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/runner/launch_options.h"
#include "platform/runner/window_front.h"
#include "tests/platform/runner/printable.h"

namespace bf {
namespace {

// The lookup owns its map, so it can outlive the argument it was built from. A name missing from
// the map gives an empty string, so the parser sees an unset variable just like one set to
// nothing.
EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) {
    auto it = vars.find(name);
    return it == vars.end() ? std::string() : it->second;
  };
}

ParsedLaunch Parse(std::vector<std::string_view> args,
                   const EnvLookup& env = FakeEnv({{"HOME", "/home/player"}})) {
  return ParseLaunchOptions(args, env);
}

TEST(LaunchOptionsTest, ReadsEveryOption) {
  ParsedLaunch parsed =
      Parse({"--headless", "--script", "-", "--trace", "out.jsonl", "--seed", "42", "--fps", "30",
             "--until", "12.5", "--data-dir", "/tmp/d", "--open-scene", "3", "--log"});
  ASSERT_EQ(parsed.error, "");
  const LaunchOptions& o = parsed.options;
  EXPECT_TRUE(o.headless);
  // A lone dash is accepted as a value, whereas --seed right after --trace counts as a missing
  // value in the error cases below.
  EXPECT_EQ(o.scriptPath, "-");
  EXPECT_EQ(o.tracePath, "out.jsonl");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.until, 12.5);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.openScene, 3);
  EXPECT_TRUE(o.echoLog);
  EXPECT_FALSE(o.help);
}

// Every program that opens a window hands it the same options: one that dropped --frame-log or
// --mute ran without them, silently.
TEST(LaunchOptionsTest, TheWindowGetsEveryWindowOption) {
  ParsedLaunch parsed = Parse({"--window", "300x400", "--fixed-clock", "--fps", "30", "--stats",
                               "--frame-log", "frames.tsv", "--mute"});
  ASSERT_EQ(parsed.error, "");
  WindowSettings s = WindowSettingsFor(parsed.options);
  EXPECT_EQ(s.width, 300);
  EXPECT_EQ(s.height, 400);
  EXPECT_TRUE(s.fixedClock);
  EXPECT_EQ(s.fps, 30);
  EXPECT_TRUE(s.stats);
  EXPECT_EQ(s.frameLog, "frames.tsv");
  EXPECT_TRUE(s.mute);
  EXPECT_EQ(s.assetDir, "");
}

TEST(LaunchOptionsTest, OpenSceneTakesANameOrANumber) {
  ParsedLaunch named = Parse({"--open-scene", "TugOfWar"});
  ASSERT_EQ(named.error, "");
  EXPECT_EQ(named.options.openSceneName, "TugOfWar");
  EXPECT_FALSE(named.options.openScene);
  // The second --open-scene has to clear the stored name as well as set the number, or both would
  // be set at once.
  ParsedLaunch last = Parse({"--open-scene", "TugOfWar", "--open-scene", "2"});
  EXPECT_EQ(last.options.openScene, 2);
  EXPECT_FALSE(last.options.openSceneName) << "the last one given counts";
}

TEST(LaunchOptionsTest, DefaultsAndDataDirectoryFromTheEnvironment) {
  ParsedLaunch plain = Parse({});
  ASSERT_EQ(plain.error, "");
  EXPECT_FALSE(plain.options.headless);
  EXPECT_EQ(plain.options.seed, 1u);
  EXPECT_EQ(plain.options.fps, 60);
  EXPECT_FALSE(plain.options.until);
  EXPECT_FALSE(plain.options.scriptPath);
  EXPECT_FALSE(plain.options.openScene);
  EXPECT_EQ(plain.options.dataDir, "/home/player/.local/share/brackenfall");

  // XDG_DATA_HOME wins over HOME when both are set. With neither, the directory is a relative
  // path, so it depends on where the program is started.
  EXPECT_EQ(Parse({}, FakeEnv({{"HOME", "/h"}, {"XDG_DATA_HOME", "/x"}})).options.dataDir,
            "/x/brackenfall");
  EXPECT_EQ(Parse({}, FakeEnv({})).options.dataDir, "brackenfall-data");
}

struct BadOption {
  std::vector<std::string_view> args;
  const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in BadOption's namespace.
// The words are joined with spaces that Printable then turns into underscores: {"--fps", "2.5"}
// prints as "--fps_2.5_".
void PrintTo(const BadOption& c, std::ostream* os) {
  std::string args;
  for (std::string_view a : c.args)
    args += std::string(a) + " ";
  *os << test::Printable(args);
}

class LaunchOptionsErrorTest : public ::testing::TestWithParam<BadOption> {};

TEST_P(LaunchOptionsErrorTest, OneClearMessage) {
  EXPECT_EQ(Parse(GetParam().args).error, GetParam().message);
}

// The bad values sit on different sides of each rule: 1e308 is a finite number but far above
// 86400, while inf is no usable number of seconds. "3x" starts with a digit and is judged as a
// build index, not as a scene's name. "-4" is taken as the value of --seed and then refused for
// its range.
INSTANTIATE_TEST_SUITE_P(
    Options, LaunchOptionsErrorTest,
    ::testing::Values(
        BadOption{{"--headless", "--frames", "3"}, "unknown option '--frames' (see --help)"},
        BadOption{{"-x"}, "unknown option '-x' (see --help)"},
        BadOption{{"play.script"}, "unexpected argument 'play.script' (see --help)"},
        BadOption{{"--headless", "--seed"}, "--seed needs a value N"},
        BadOption{{"--trace", "--seed", "3"}, "--trace needs a value FILE"},
        BadOption{{"--seed", "abc"}, "--seed: expected a whole number from 0 up, got 'abc'"},
        BadOption{{"--seed", "-4"}, "--seed: expected a whole number from 0 up, got '-4'"},
        BadOption{{"--fps", "0"}, "--fps: expected a whole number from 1 to 1000, got '0'"},
        BadOption{{"--fps", "2.5"}, "--fps: expected a whole number from 1 to 1000, got '2.5'"},
        BadOption{{"--until", "-1"},
                  "--until: expected a number of seconds from 0 to 86400, got '-1'"},
        BadOption{{"--until", "1e308"},
                  "--until: expected a number of seconds from 0 to 86400, got '1e308'"},
        BadOption{{"--until", "inf"},
                  "--until: expected a number of seconds from 0 to 86400, got 'inf'"},
        BadOption{{"--open-scene", "3x"},
                  "--open-scene: expected a whole number from 0 to 1000, got '3x'"},
        BadOption{{"--open-scene", ""}, "--open-scene: expected a build index or a scene's name"},
        // Outside text is quoted with its control bytes escaped, invalid UTF-8 too.
        BadOption{{"--social", "\x1b[2J\xff"},
                  "--social: expected ok or fail, got '\\x1b[2J\\xff'"},
        BadOption{{"--data-dir", ""}, "--data-dir: expected a directory, got an empty text"}));

}  // namespace
}  // namespace bf
