#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/png_file.h"

extern char** environ;

namespace bf {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The environment of this process without the variables that choose a display, plus `extra`.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string_view var = *e;
    bool replaced = var.starts_with("DISPLAY=") || var.starts_with("WAYLAND_DISPLAY=") ||
                    var.starts_with("SDL_VIDEODRIVER=");
    for (const std::string& x : extra)
      replaced = replaced || var.starts_with(x.substr(0, x.find('=') + 1));
    if (!replaced) env.emplace_back(var);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// Starts a program with its output in files; -1 when it cannot be started.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const fs::path& out, const fs::path& err) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env)
    envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// The exit status, or empty when the process had to be killed after `limit`.
std::optional<int> WaitFor(pid_t pid, std::chrono::seconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return std::nullopt;
}

std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (fs::path candidate = fs::path(dir) / name; access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
  return std::nullopt;
}

// An Xvfb server of our own on the first display number nobody uses, stopped with this object.
class VirtualDisplay {
 public:
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      WaitFor(pid_, 10s);
    }
  }

  // False with the reason when no server could be started.
  bool Start(const std::string& xvfb, const fs::path& logDir, std::string& why) {
    for (int n = 40; n < 140; ++n) {
      std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      if (fs::exists(socket) || fs::exists(lock)) continue;
      std::string name = ":" + std::to_string(n);
      pid_ = Spawn({xvfb, name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                   EnvironmentWith({}), logDir / "xvfb.out", logDir / "xvfb.err");
      if (pid_ < 0) break;
      for (auto until = std::chrono::steady_clock::now() + 10s;
           std::chrono::steady_clock::now() < until;) {
        if (fs::exists(socket)) {
          name_ = name;
          return true;
        }
        // Someone took the number first: try the next one.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;
        std::this_thread::sleep_for(20ms);
      }
      if (waitpid(pid_, nullptr, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
      pid_ = -1;
    }
    why = "no Xvfb server would start: " + ReadFile(logDir / "xvfb.err");
    return false;
  }
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// Mean difference of two pictures over every channel, 0 (equal) to 255.
double Difference(const Picture& a, const Picture& b) {
  double total = 0;
  for (size_t i = 0; i < a.Pixels().size(); ++i)
    total += std::abs(int{a.Pixels()[i]} - int{b.Pixels()[i]});
  return total / static_cast<double>(a.Pixels().size());
}

bool OneColour(const Picture& p) {
  for (size_t i = 4; i < p.Pixels().size(); ++i)
    if (p.Pixels()[i] != p.Pixels()[i % 4]) return false;
  return true;
}

// The trace lines but those about screenshots, which only the window takes.
std::vector<std::string> TraceWithoutScreenshots(const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(path));
  for (std::string line; std::getline(in, line);)
    if (line.find("screenshot") == std::string::npos) lines.push_back(line);
  return lines;
}

// The real binary in a temporary directory that also stands in for $HOME.
class WindowRunTest : public ::testing::Test {
 protected:
  struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
  };

  WindowRunTest() {
    std::string pattern = (fs::temp_directory_path() / "bf-window-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~WindowRunTest() override { fs::remove_all(dir_); }

  fs::path Path(const std::string& name) const { return dir_ / name; }

  Outcome Run(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    args.insert(args.begin(), BF_BINARY);
    std::vector<std::string> vars = {"HOME=" + dir_.string(), "XDG_DATA_HOME=" + dir_.string()};
    vars.insert(vars.end(), env.begin(), env.end());
    pid_t pid = Spawn(args, EnvironmentWith(vars), Path("stdout"), Path("stderr"));
    Outcome outcome;
    if (pid > 0) outcome.status = WaitFor(pid, 120s);
    outcome.out = ReadFile(Path("stdout"));
    outcome.err = ReadFile(Path("stderr"));
    return outcome;
  }

  bool HasWindowDriver() { return Run({"--has-window-driver"}).status == 0; }

  fs::path dir_;
};

TEST_F(WindowRunTest, PlaysTheScreensInAWindowAndTracesThemAsHeadlessDoes) {
  std::optional<std::string> xvfb = FindProgram("Xvfb");
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
  if (!HasWindowDriver()) GTEST_SKIP() << "this build has no window driver";
  VirtualDisplay display;
  std::string why;
  ASSERT_TRUE(display.Start(*xvfb, dir_, why)) << why;

  const char* shots[] = {"menu.png", "hud.png", "win.png", "shop.png"};
  std::ofstream(Path("play.script"))
      << "# the interstitial after Continue closes after half a second\n"
         "0 ads watch 0.5\n"
         "1.8 screenshot \""
      << Path(shots[0]).string()
      << "\"\n"
         "2.0 tap 0.5 0.5\n"
         "3.0 screenshot \""
      << Path(shots[1]).string()
      << "\"\n"
         "3.2 end win\n"
         "5.7 screenshot \""
      << Path(shots[2]).string()
      << "\"\n"
         "7.5 click noThanksButton\n"
         "8.0 click continueButton\n"
         "10.0 click shopButton\n"
         "10.8 screenshot \""
      << Path(shots[3]).string()
      << "\"\n"
         "11.0 click xCloseButton\n"
         "11.5 quit\n";
  std::vector<std::string> common = {"--seed", "3", "--script", Path("play.script").string()};

  auto windowArgs = common;
  windowArgs.insert(windowArgs.end(), {"--fixed-clock", "--data-dir", Path("window-data").string(),
                                       "--trace", Path("window.jsonl").string()});
  // The system's GL driver is unloaded as the window closes, which leaves what it still held
  // looking like leaks of nobody's; a sanitizer build checks the window run for everything
  // else.
  const char* asan = std::getenv("ASAN_OPTIONS");
  Outcome window =
      Run(windowArgs, {"DISPLAY=" + display.Name(),
                       std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0"});
  ASSERT_EQ(window.status, 0) << window.err;

  auto headlessArgs = common;
  headlessArgs.insert(headlessArgs.end(),
                      {"--headless", "--data-dir", Path("headless-data").string(), "--trace",
                       Path("headless.jsonl").string()});
  Outcome headless = Run(headlessArgs);
  ASSERT_EQ(headless.status, 0) << headless.err;

  std::vector<std::string> windowTrace = TraceWithoutScreenshots(Path("window.jsonl"));
  EXPECT_GT(windowTrace.size(), 20u);
  EXPECT_EQ(windowTrace, TraceWithoutScreenshots(Path("headless.jsonl")));

  std::vector<Picture> pictures;
  for (const char* shot : shots) {
    std::string error;
    std::optional<Picture> picture = ReadPng(Path(shot).string(), error);
    ASSERT_TRUE(picture) << shot << ": " << error;
    EXPECT_EQ(picture->Width(), 540) << shot;
    EXPECT_EQ(picture->Height(), 960) << shot;
    EXPECT_FALSE(OneColour(*picture)) << shot;
    pictures.push_back(std::move(*picture));
  }
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      EXPECT_GT(Difference(pictures[i], pictures[j]), 3.0) << shots[i] << " vs " << shots[j];
}

TEST_F(WindowRunTest, WithoutADisplayItSaysSoAndEnds) {
  if (!HasWindowDriver()) GTEST_SKIP() << "this build has no window driver";
  Outcome run = Run({"--data-dir", Path("data").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot open a window: there is no display"), std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace bf
