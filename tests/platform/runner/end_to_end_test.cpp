/*
 * Starts the game binary as a child process and judges it from outside: by its exit status, its
 * two output streams and the files it leaves in a temporary directory. Run covers the plain case
 * by calling Spawn, then Wait, then reading the captured streams. The signal tests call Spawn and
 * Wait themselves, because they must act while the child is still alive. Headless writes the
 * script file and returns the arguments that point the data, the script and the trace into that
 * directory.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/runner/printable.h"
#include "tests/platform/runner/trace_lines.h"

// POSIX leaves this declaration to the program; Spawn copies the child's environment from it.
extern char** environ;

namespace bf {
namespace {

namespace fs = std::filesystem;
using test::Of;

// A file that cannot be opened reads as empty text, so callers compare contents without checking
// first that the file exists.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary, closed at the end of the statement, so the text is written out before
// a child is started to read it. Earlier contents are replaced.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The real binary, run in a temporary directory that also stands in for $HOME, so that
// nothing reaches the tester's own files.
class EndToEndTest : public ::testing::Test {
 protected:
  // The status stays -1 when the binary could not be started, and Wait gives the same value for a
  // child killed by a signal, so neither can pass for a real exit status.
  struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
  };

  EndToEndTest() {
    // mkdtemp overwrites the six X's with a unique suffix, which is why the pattern has to be a
    // writable string.
    std::string pattern = (fs::temp_directory_path() / "bf-e2e-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~EndToEndTest() override { fs::remove_all(dir_); }

  fs::path Path(const char* name) const { return dir_ / name; }

  // Blocks until the child has ended, so the captured files are complete when they are read. With
  // an `output` of its own, the child's standard output goes there and not to the "stdout" file,
  // which is still the one read into Outcome::out.
  Outcome Run(const std::vector<std::string>& args, const fs::path& input = "/dev/null",
              std::optional<fs::path> output = std::nullopt) {
    pid_t pid = Spawn(args, input, output.value_or(Path("stdout")));
    Outcome outcome;
    if (pid > 0) outcome.status = Wait(pid);
    outcome.out = ReadFile(Path("stdout"));
    outcome.err = ReadFile(Path("stderr"));
    return outcome;
  }

  // Starts the binary with standard output to `output` and standard error to "stderr"; 0 when
  // it could not start.
  pid_t Spawn(const std::vector<std::string>& args, const fs::path& input, const fs::path& output) {
    // The two replaced variables go in first and their inherited values are skipped below, so the
    // child sees one definition of each.
    std::vector<std::string> env = {"HOME=" + dir_.string(), "XDG_DATA_HOME=" + dir_.string()};
    for (char** e = environ; *e; ++e) {
      std::string_view var = *e;
      if (!var.starts_with("HOME=") && !var.starts_with("XDG_DATA_HOME=")) env.emplace_back(var);
    }
    std::vector<char*> argv = {const_cast<char*>(BF_BINARY)};
    // posix_spawn takes pointers to non-const characters. These point into the strings of `args`,
    // which must stay alive and unchanged until the spawn call.
    for (const std::string& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Filled only once `env` is complete: adding a string could move the others and leave these
    // pointers dangling.
    std::vector<char*> envp;
    for (std::string& e : env)
      envp.push_back(e.data());
    // Both arrays need a closing null pointer, since their length is not passed.
    envp.push_back(nullptr);

    std::string outPath = output.string(), errPath = Path("stderr").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // These actions run in the child before the program starts and open its descriptors 0, 1 and
    // 2. O_TRUNC matters to tests that run the binary several times: without it a short message
    // would be followed by the rest of a longer one from the run before.
    posix_spawn_file_actions_addopen(&files, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    // posix_spawn returns an error number rather than setting errno, and the pid is not to be
    // relied on after a failure, so it is set to 0 here.
    if (posix_spawn(&pid, BF_BINARY, &files, nullptr, argv.data(), envp.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&files);
    return pid;
  }

  // The exit status, or -1 for a process that did not exit by itself (a signal killed it).
  static int Wait(pid_t pid) {
    int status = 0;
    // Waits for the end of the child and also reaps it, so that no zombie process stays behind.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The order of the arguments is relied on: index 4 is the script's path, which one test replaces
  // with "-". The data directory is only named here, not created. The script ends at its first
  // zero byte, being a C string.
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
  // A time with a plus sign counts from the command before it: "+0.2" after 0.4 means 0.6, and
  // "+0" stays at that moment. The last command is at 1.0 and the run goes on for one more second,
  // which gives the quit record at 2.000 and, at 60 frames a second, frame 120.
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
  // The tap at 0.2 produces no click record, so just the two click commands are counted.
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0]["name"], "shopButton");
  EXPECT_EQ(clicks[1]["name"], "xCloseButton");
  auto inspected = Of(trace, "inspect");
  ASSERT_EQ(inspected.size(), 2u);
  // The shop button is found and can be pressed; a name that matches nothing is reported as not
  // found and does not end the run, unlike a click on such a name.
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
  // "-" stands for standard input as the script and for standard output as the trace, so the trace
  // is read from run.out here.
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
  // The inspect at 0.2 had already run and its record must be in the file. It is also the last
  // one: a run that ends on a script error writes no quit record.
  EXPECT_TRUE(trace.back().Is("inspect"));
}

// One command line that must be refused, with the complete text expected on standard error.
struct BadLaunch {
  std::vector<std::string> args;
  const char* err;
};
// GoogleTest finds this through the type's namespace and shows a failing case by its arguments.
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

// Messages are compared in full, including the newline. In the rows with control characters the
// expected text holds a backslash and a letter: a line break inside "6\n0" comes back as the two
// characters \n, so the message stays on one line. The last row runs without --headless; its 10 is
// below the lower bound of 100, so it ends with status 2 as well.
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
        // What is no regular file could hang the game or never end.
        BadLaunch{{"--headless", "--script", "/dev/zero"},
                  "cannot read the script /dev/zero (not a regular file)\n"},
        BadLaunch{{"--headless", "--remote-config", "/dev/zero"},
                  "brackenfall: /dev/zero: cannot be read (not a regular file)\n"},
        BadLaunch{{"--headless", "--trace", "/dev/full"},
                  "cannot write the trace /dev/full (not a regular file)\n"},
        BadLaunch{{"--headless", "--open-scene", "NoSuchScene"},
                  "--open-scene: no scene is named 'NoSuchScene'\n"},
        BadLaunch{{"--seed", "3", "--window", "10x10"},
                  "brackenfall: --window: expected WIDTHxHEIGHT in pixels, each from 100 to "
                  "8192, got '10x10'\n"}));

TEST_F(EndToEndTest, AScriptLineQuotesWhatItReadsWithoutDrivingTheTerminal) {
  struct Case {
    std::string script;
    std::string err;
  };
  // 10 << 20 is 10485760 bytes, which is under the 16 MiB script limit, so the word is read and
  // rejected as a command. The message quotes its first 200 bytes and then gives the full size.
  const std::string longWord(10 << 20, 'w');
  for (const Case& c :
       {Case{"0.1 \x1b[2J\x1b[H\n", ":1: unknown command '\\x1b[2J\\x1b[H'\n"},
        Case{"0.1 click \"\xff\x1b]0;title\x07\"\n",
             ":1: no object is named '\\xff\\x1b]0;title\\x07'\n"},
        Case{"0.1 " + longWord + "\n",
             ":1: unknown command '" + std::string(200, 'w') + "... (10485760 bytes)'\n"}}) {
    Outcome run = Run(Headless(c.script.c_str()));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, Path("play.script").string() + c.err);
  }
}

TEST_F(EndToEndTest, AScriptLargerThanItsLimitIsRefused) {
  // One byte over the limit: (16 << 20) + 1 is 16777217. A line of '#' is a comment, so the size
  // is the only reason to refuse it.
  WriteFile(Path("play.script"), std::string((16 << 20) + 1, '#'));
  Outcome run = Run({"--headless", "--script", Path("play.script").string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "cannot read the script " + Path("play.script").string() +
                         " (larger than 16777216 bytes)\n");
}

// A FIFO where the saved progress goes used to hang the game before its first frame.
TEST_F(EndToEndTest, AStoreThatCannotBeReadIsSaidAndLeftAlone) {
  // mkfifo does not create parent directories, so the data directory has to exist first.
  fs::create_directories(Path("data"));
  ASSERT_EQ(::mkfifo(Path("data/prefs.txt").c_str(), 0600), 0);
  Outcome run = Run(Headless("0.5 quit\n"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "Preferences file " + Path("data/prefs.txt").string() +
                         " cannot be used (not a regular file); playing from defaults without "
                         "saving over it\n");
  // Still a FIFO: the game did not put a regular file in its place.
  EXPECT_EQ(fs::status(Path("data/prefs.txt")).type(), fs::file_type::fifo);
}

TEST_F(EndToEndTest, ASaveThatFailsIsSaidOnStandardError) {
  // The data directory's place is taken by a file.
  WriteFile(Path("data"), "x");
  // With a plain file named "data", no prefs.txt can be created below it. The run still ends with
  // status 0 and one line of complaint.
  Outcome run = Run(Headless("0.5 quit\n"));
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.err.starts_with("Could not save preferences to ")) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

TEST_F(EndToEndTest, ATraceThatCannotBeWrittenEndsWithAFailure) {
  WriteFile(Path("play.script"), "0.5 quit\n");
  // Each write to /dev/full fails for lack of space. Named with --trace the device is refused at
  // the start with status 2; as standard output it is accepted, so the failure shows only in
  // writing and gives status 1.
  Outcome run = Run({"--headless", "--data-dir", Path("data").string(), "--script",
                     Path("play.script").string(), "--trace", "-"},
                    "/dev/null", "/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "the trace could not be written in full\n");
}

// A quit signal ends the game as closing its window does: the level is stored and the trace
// ends with its quit record.
TEST_F(EndToEndTest, AQuitSignalStoresTheLevelAndEndsTheTrace) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    // The wait below looks for prefs.txt up to 400 times, 50 ms apart, which is 20 seconds. A file
    // left from the previous signal would end it at once, and the signal could arrive before the
    // game runs.
    fs::remove_all(Path("data"));
    std::vector<std::string> args = Headless("");
    args.insert(args.end(), {"--open-scene", "TugOfWar", "--until", "86400"});
    pid_t pid = Spawn(args, "/dev/null", Path("stdout"));
    // Must stop the test here: kill with pid 0 would signal the test's own process group.
    ASSERT_GT(pid, 0);
    // The first frame saves the store: from then on the game is running, far from the end of
    // its day of game time.
    for (int wait = 0; wait < 400 && !fs::exists(Path("data/prefs.txt")); ++wait)
      ::usleep(50'000);
    ::kill(pid, signal);
    // A child that the signal killed outright would give -1 instead.
    EXPECT_EQ(Wait(pid), 0) << ReadFile(Path("stderr"));
    const std::string trace = ReadFile(Path("trace.jsonl"));
    EXPECT_NE(trace.rfind("\"ev\":\"quit\"}\n"), std::string::npos);
    EXPECT_EQ(trace.back(), '\n');
    const std::string prefs = ReadFile(Path("data/prefs.txt"));
    EXPECT_NE(prefs.find("int \"SavedLastLevel\" "), std::string::npos) << prefs;
    EXPECT_EQ(prefs.find("int \"SavedLastLevel\" 1\n"), std::string::npos)
        << "the opened challenge is the level: " << prefs;
  }
}

// True once the process `pid` catches SIGTERM (its handler is installed), from /proc.
bool CatchesQuitSignal(pid_t pid) {
  // A process that has gone has no status file to read, which ends in false.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  // SigCgt is a hexadecimal mask in which signal n has bit n - 1. SIGTERM is 15, so its bit is 14
  // and a mask of 4000 means it is caught. The 7 skips the label, and stoull skips the blank after
  // it.
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("SigCgt:"))
      return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
  return false;
}

// A quit signal before the first frame (here while the script still comes down a pipe) ends
// the run as one after it does: the first frame runs, the store and the trace are written, the
// exit status is 0.
TEST_F(EndToEndTest, AQuitSignalBeforeTheFirstFrameEndsTheRunAsOneAfterIt) {
  const fs::path pipe = Path("script.fifo");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Held open for writing first, so that the game's open of its standard input returns.
  const int writer = ::open(pipe.c_str(), O_RDWR | O_CLOEXEC);
  // On Linux, O_RDWR opens a FIFO without waiting for the other end. O_CLOEXEC keeps this
  // descriptor out of the child, where a writable copy would prevent the end of file that the
  // close below is meant to cause.
  ASSERT_GE(writer, 0);
  std::vector<std::string> args = Headless("");
  // Index 4 is the value of --script in the list from Headless; the child then reads its script
  // from the pipe.
  args[4] = "-";
  args.insert(args.end(), {"--open-scene", "TugOfWar", "--until", "86400"});
  pid_t pid = Spawn(args, pipe, Path("stdout"));
  ASSERT_GT(pid, 0);
  // Before its handler is installed, SIGTERM would simply kill the child. This polls for up to 400
  // times 10 ms, which is 4 seconds.
  for (int wait = 0; wait < 400 && !CatchesQuitSignal(pid); ++wait)
    ::usleep(10'000);
  ::kill(pid, SIGTERM);
  ::usleep(100'000);
  // Sent after the signal, so the game was still waiting for its script when the signal came. The
  // line is 17 bytes long; closing the pipe then ends the script.
  ASSERT_EQ(::write(writer, "0 inspect Player\n", 17), 17);
  ::close(writer);
  EXPECT_EQ(Wait(pid), 0) << ReadFile(Path("stderr"));
  const std::vector<test::TraceLine> trace = test::ReadTrace(ReadFile(Path("trace.jsonl")));
  ASSERT_FALSE(trace.empty());
  EXPECT_TRUE(trace.back().Is("quit"));
  // The command is due at time 0, so its single record shows that frame 0 was played in spite of
  // the earlier signal.
  EXPECT_EQ(Of(trace, "inspect").size(), 1u) << "the first frame ran";
  const std::string prefs = ReadFile(Path("data/prefs.txt"));
  EXPECT_NE(prefs.find("int \"SavedLastLevel\" 3\n"), std::string::npos) << prefs;
}

// The fuzzer starts from these: a seed that no longer plays stops at its first line and
// leaves the rest of the script unexplored.
TEST_F(EndToEndTest, TheFuzzSeedScriptsPlayToTheirEnd) {
  for (const auto& entry : fs::directory_iterator(fs::path(BF_SOURCE_DIR) / "fuzz/corpus/script")) {
    SCOPED_TRACE(entry.path().string());
    Outcome run =
        Run({"--headless", "--data-dir", Path("data").string(), "--script", entry.path().string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Each script starts without the progress saved by the one before it.
    fs::remove_all(Path("data"));
  }
}

TEST_F(EndToEndTest, HelpListsTheOptions) {
  // Help goes to standard output with status 0, while refused options are reported on standard
  // error.
  Outcome run = Run({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("--script FILE"), std::string::npos);
}

}  // namespace
}  // namespace bf
