#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/runner/printable.h"
#include "tests/platform/runner/trace_lines.h"

extern char** environ;

namespace bf {
namespace {

namespace fs = std::filesystem;
using test::Of;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The real binary, run in a temporary directory that also stands in for $HOME, so that
// nothing reaches the tester's own files.
class EndToEndTest : public ::testing::Test {
 protected:
  struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
  };

  EndToEndTest() {
    std::string pattern = (fs::temp_directory_path() / "bf-e2e-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~EndToEndTest() override { fs::remove_all(dir_); }

  fs::path Path(const char* name) const { return dir_ / name; }

  Outcome Run(const std::vector<std::string>& args, const fs::path& input = "/dev/null") {
    std::vector<std::string> env = {"HOME=" + dir_.string(), "XDG_DATA_HOME=" + dir_.string()};
    for (char** e = environ; *e; ++e) {
      std::string_view var = *e;
      if (!var.starts_with("HOME=") && !var.starts_with("XDG_DATA_HOME=")) env.emplace_back(var);
    }
    std::vector<char*> argv = {const_cast<char*>(BF_BINARY)};
    for (const std::string& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env)
      envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string outPath = Path("stdout").string(), errPath = Path("stderr").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    Outcome outcome;
    if (posix_spawn(&pid, BF_BINARY, &files, nullptr, argv.data(), envp.data()) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    outcome.out = ReadFile(outPath);
    outcome.err = ReadFile(errPath);
    return outcome;
  }

  std::vector<std::string> Headless(const char* script) {
    WriteFile(Path("play.script"), script);
    return {"--headless",
            "--data-dir",
            Path("data").string(),
            "--script",
            Path("play.script").string(),
            "--trace",
            Path("trace.jsonl").string()};
  }

 private:
  fs::path dir_;
};

TEST_F(EndToEndTest, ScriptedRunWritesStartToQuit) {
  std::vector<std::string> args = Headless(
      "# the start-up scene, before the first level loads\n"
      "0.2 tap 0.5 0.1\n"
      "0.4 click shopButton\n"
      "+0.2 inspect shopButton\n"
      "+0 inspect \"No Such Thing\"\n"
      "0.8 click xCloseButton\n"
      "1.0 screenshot frame.png\n");
  args.insert(args.end(), {"--seed", "7"});
  Outcome run = Run(args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  auto trace = test::ReadTrace(ReadFile(Path("trace.jsonl")));
  ASSERT_GE(trace.size(), 3u);
  EXPECT_EQ(trace.front().raw, R"({"t":0.000,"frame":0,"ev":"start","seed":7})");
  EXPECT_EQ(trace.back().raw, R"({"t":2.000,"frame":120,"ev":"quit"})");
  for (const auto& line : trace)
    EXPECT_NE(line["t"], "<missing>") << line.raw;

  auto scenes = Of(trace, "scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0]["name"], "Startup");
  EXPECT_EQ(scenes[1]["name"], "RedLight") << "the first level follows the social SDK";
  std::vector<std::string> screens;
  for (const auto& r : Of(trace, "screen"))
    screens.push_back(r["name"] + " " + r["shown"]);
  EXPECT_EQ(screens.front(), "StartMenu true");
  EXPECT_NE(std::find(screens.begin(), screens.end(), "ShopUI true"), screens.end());
  EXPECT_NE(std::find(screens.begin(), screens.end(), "ShopUI false"), screens.end());
  auto clicks = Of(trace, "click");
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0]["name"], "shopButton");
  EXPECT_EQ(clicks[1]["name"], "xCloseButton");
  auto inspected = Of(trace, "inspect");
  ASSERT_EQ(inspected.size(), 2u);
  EXPECT_EQ(inspected[0]["found"], "true");
  EXPECT_EQ(inspected[0]["interactable"], "true");
  EXPECT_EQ(inspected[1]["found"], "false");
  bool skipped = false;
  for (const auto& r : Of(trace, "log"))
    skipped |= r["text"].find("skipped") != std::string::npos;
  EXPECT_TRUE(skipped) << "headless runs skip screenshots with a log line";
}

TEST_F(EndToEndTest, ScriptFromStandardInputTraceToStandardOutput) {
  WriteFile(Path("stdin.script"), "0.1 quit\n");
  Outcome run =
      Run({"--headless", "--data-dir", Path("data").string(), "--script", "-", "--trace", "-"},
          Path("stdin.script"));
  ASSERT_EQ(run.status, 0) << run.err;
  auto trace = test::ReadTrace(run.out);
  ASSERT_FALSE(trace.empty());
  EXPECT_TRUE(trace.front().Is("start"));
  EXPECT_EQ(trace.back().raw, R"({"t":0.100,"frame":6,"ev":"quit"})");
}

TEST_F(EndToEndTest, BadScriptLineExitsBeforeTheRun) {
  Outcome run = Run(Headless("0.5 tap 0.5 0.5\n\n0.7 tap 0.5\n"));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, Path("play.script").string() + ":3: tap takes 2 arguments (X Y), got 1\n");
  EXPECT_FALSE(fs::exists(Path("trace.jsonl")));
}

TEST_F(EndToEndTest, MissingTargetExitsAtThatMomentWithTheTraceFlushed) {
  Outcome run = Run(Headless("0.2 inspect shopButton\n0.4 click Nobody\n"));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, Path("play.script").string() + ":2: no object is named 'Nobody'\n");
  auto trace = test::ReadTrace(ReadFile(Path("trace.jsonl")));
  ASSERT_FALSE(trace.empty());
  EXPECT_TRUE(trace.back().Is("inspect"));
}

struct BadLaunch {
  std::vector<std::string> args;
  const char* err;
};
void PrintTo(const BadLaunch& c, std::ostream* os) {
  std::string args;
  for (const std::string& a : c.args)
    args += a + " ";
  *os << test::Printable(args);
}

class EndToEndOptionTest : public EndToEndTest, public ::testing::WithParamInterface<BadLaunch> {};

TEST_P(EndToEndOptionTest, ExitsWithStatusTwoAndOneLine) {
  Outcome run = Run(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, GetParam().err);
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Options, EndToEndOptionTest,
    ::testing::Values(
        BadLaunch{{"--headless", "--bogus"},
                  "brackenfall: unknown option '--bogus' (see --help)\n"},
        BadLaunch{{"--headless", "--fps", "fast"},
                  "brackenfall: --fps: expected a whole number from 1 to 1000, got 'fast'\n"},
        BadLaunch{{"--headless", "--script"}, "brackenfall: --script needs a value FILE\n"},
        BadLaunch{{"--headless", "--script", "/nonexistent/play.script"},
                  "cannot read the script /nonexistent/play.script (No such file or directory)\n"},
        BadLaunch{{"--headless", "--script", "/"}, "cannot read the script / (Is a directory)\n"},
        BadLaunch{{"--headless", "--remote-config", "/"},
                  "brackenfall: /: cannot be read (Is a directory)\n"},
        // Outside text in a message keeps it on one line.
        BadLaunch{{"--headless", "--fps", "6\n0"},
                  "brackenfall: --fps: expected a whole number from 1 to 1000, got '6\\n0'\n"},
        BadLaunch{{"--headless", "--remote-config", "/nonexistent/a\nb"},
                  "brackenfall: /nonexistent/a\\nb: cannot be read (No such file or directory)\n"},
        BadLaunch{{"--headless", "--script", "/nonexistent/a\tb"},
                  "cannot read the script /nonexistent/a\\tb (No such file or directory)\n"},
        BadLaunch{{"--seed", "3", "--window", "10x10"},
                  "brackenfall: --window: expected WIDTHxHEIGHT in pixels, each from 100 to "
                  "8192, got '10x10'\n"}));

TEST_F(EndToEndTest, HelpListsTheOptions) {
  Outcome run = Run({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("--script FILE"), std::string::npos);
}

}  // namespace
}  // namespace bf
