#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/png_file.h"
#include "tests/platform/desktop/window_process.h"

namespace bf {
namespace {

using namespace test;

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

#ifdef __SANITIZE_ADDRESS__
constexpr bool kCountsOwnHeap = false;
#else
constexpr bool kCountsOwnHeap = true;
#endif

// The number that follows `label` in `text`; 0 without one.
double FigureAfter(const std::string& text, const std::string& label) {
  size_t at = text.find(label);
  return at == std::string::npos ? 0 : std::atof(text.c_str() + at + label.size());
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

  // Starts a display of its own for the test, which is skipped where there is no virtual
  // display or no window driver.
  void StartDisplay(VirtualDisplay& display) {
    std::optional<std::string> xvfb = FindProgram("Xvfb");
    if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
    if (!HasWindowDriver()) GTEST_SKIP() << "this build has no window driver";
    std::string why;
    ASSERT_TRUE(display.Start(*xvfb, dir_, why)) << why;
  }

  fs::path dir_;
};

TEST_F(WindowRunTest, PlaysTheScreensInAWindowAndTracesThemAsHeadlessDoes) {
  VirtualDisplay display;
  StartDisplay(display);
  if (IsSkipped() || HasFatalFailure()) return;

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
  windowArgs.insert(
      windowArgs.end(),
      {"--fixed-clock", "--stats", "--data-dir", Path("window-data").string(), "--trace",
       Path("window.jsonl").string(), "--frame-log", Path("frames.tsv").string()});
  // The system's GL driver is unloaded as the window closes, which leaves what it still held
  // looking like leaks of nobody's; a sanitizer build checks the window run for everything
  // else.
  const char* asan = std::getenv("ASAN_OPTIONS");
  Outcome window =
      Run(windowArgs, {"DISPLAY=" + display.Name(),
                       std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0"});
  ASSERT_EQ(window.status, 0) << window.err;
  // The heap our own code held, told apart from the driver's (the sanitizer builds keep their
  // own allocator and do not count).
  if (kCountsOwnHeap) {
    double own = FigureAfter(window.out, "; own heap peak ");
    EXPECT_GT(own, 1.0) << window.out;  // the scenes and the physics world's pools at least
    EXPECT_LT(own, FigureAfter(window.out, "peak memory ") -
                       FigureAfter(window.out, "graphics driver's libraries "))
        << window.out;
  } else {
    EXPECT_NE(window.out.find("; own heap not counted\n"), std::string::npos) << window.out;
  }

  auto headlessArgs = common;
  headlessArgs.insert(headlessArgs.end(),
                      {"--headless", "--data-dir", Path("headless-data").string(), "--trace",
                       Path("headless.jsonl").string()});
  Outcome headless = Run(headlessArgs);
  ASSERT_EQ(headless.status, 0) << headless.err;

  std::vector<std::string> windowTrace = TraceWithoutScreenshots(Path("window.jsonl"));
  EXPECT_GT(windowTrace.size(), 20u);
  EXPECT_EQ(windowTrace, TraceWithoutScreenshots(Path("headless.jsonl")));

  // The frame log: a line a frame, in order, each frame's phases within its whole, and the
  // texts of the menu's first frame rendered there.
  std::istringstream log(ReadFile(Path("frames.tsv")));
  std::string line;
  std::getline(log, line);
  EXPECT_EQ(line,
            "frame\tseconds\ttotal_ms\tupdate_ms\tprepare_ms\tsubmit_ms\trasterise_ms\tswap_ms\t"
            "drawn\ttexts_rendered\tpictures_uploaded");
  long long frames = 0, drawn = 0, texts = 0;
  for (; std::getline(log, line); ++frames) {
    long long index = -1, shown = 0, rendered = 0, uploaded = 0;
    double seconds, total, update, prepare, submit, rasterise, swap;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lld %lf %lf %lf %lf %lf %lf %lf %lld %lld %lld", &index,
                          &seconds, &total, &update, &prepare, &submit, &rasterise, &swap, &shown,
                          &rendered, &uploaded),
              11)
        << line;
    ASSERT_EQ(index, frames) << line;
    EXPECT_LE(update + prepare + submit + rasterise, total + 0.05) << line;
    if (frames == 0) {
      EXPECT_GT(rendered, 0) << "the first frame renders the menu's texts";
    }
    drawn += shown;
    texts += rendered;
  }
  EXPECT_GT(frames, 600);
  EXPECT_GT(drawn, 0);
  EXPECT_LT(texts, frames) << "a text is rendered when it first shows, not every frame";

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

// The fonts are looked for on a worker while the window opens: a system without one still gets
// its one message, and the run ends instead of drawing labels with nothing.
TEST_F(WindowRunTest, WithoutAFontItSaysWhatToInstallAndEnds) {
  VirtualDisplay display;
  StartDisplay(display);
  if (IsSkipped() || HasFatalFailure()) return;
  std::ofstream(Path("fonts.conf")) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  const char* asan = std::getenv("ASAN_OPTIONS");
  Outcome run = Run({"--data-dir", Path("data").string()},
                    {"DISPLAY=" + display.Name(), "FONTCONFIG_FILE=" + Path("fonts.conf").string(),
                     std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "brackenfall: no scalable font found through fontconfig for the labels; install one "
            "(Debian: fonts-dejavu-core)\n");
}

// The game's own lines of what a run said, without the dynamic loader's.
std::string GameLines(const std::string& err) {
  std::string lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);)
    if (line.find("brackenfall:") != std::string::npos) lines += line + "\n";
  return lines;
}

// The window draws through GLX on X, and through EGL where the environment asks for it; the two
// draw the same picture.
TEST_F(WindowRunTest, DrawsTheSameThroughGlxAndThroughEglWhereItIsAskedFor) {
  VirtualDisplay display;
  StartDisplay(display);
  if (IsSkipped() || HasFatalFailure()) return;
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::vector<std::string> env = {
      "DISPLAY=" + display.Name(), "LD_DEBUG=files",
      std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0"};
  struct Way {
    const char* name;
    std::optional<std::string> setting;
    const char* maps;
    const char* mapsNot;
  };
  // Either way EGL's library is opened, to start the driver while the window is created.
  const Way ways[] = {{"glx", std::nullopt, "libGLX_mesa", ""},
                      {"egl", "SDL_VIDEO_X11_FORCE_EGL=1", "libEGL_mesa", "libGLX_mesa"}};
  std::vector<Picture> pictures;
  for (const Way& way : ways) {
    std::string shot = Path(std::string(way.name) + ".png").string();
    std::ofstream(Path("shot.script")) << "0.5 screenshot \"" << shot << "\"\n0.6 quit\n";
    std::vector<std::string> vars = env;
    if (way.setting) vars.push_back(*way.setting);
    Outcome run = Run({"--fixed-clock", "--mute", "--script", Path("shot.script").string(),
                       "--data-dir", Path(way.name).string()},
                      vars);
    ASSERT_EQ(run.status, 0) << way.name << ": " << GameLines(run.err);
    EXPECT_NE(run.err.find(way.maps), std::string::npos) << way.name;
    if (*way.mapsNot) {
      EXPECT_EQ(run.err.find(way.mapsNot), std::string::npos) << way.name;
    }
    std::string error;
    std::optional<Picture> picture = ReadPng(shot, error);
    ASSERT_TRUE(picture) << way.name << ": " << error;
    EXPECT_FALSE(OneColour(*picture)) << way.name;
    pictures.push_back(std::move(*picture));
  }
  EXPECT_EQ(pictures[0].Pixels(), pictures[1].Pixels());

  // EGL asked for is not swapped for GLX: where it will not load, the run says why it has no
  // window and ends.
  std::vector<std::string> forced = env;
  forced.insert(forced.end(),
                {"SDL_VIDEO_X11_FORCE_EGL=1", "SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so.1"});
  Outcome run = Run({"--data-dir", Path("forced").string()}, forced);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("brackenfall: cannot open a window: "), std::string::npos);
}

// The dynamic loader names every library it maps (LD_DEBUG=files): a headless run of every
// challenge maps neither the window module nor what it needs, nor the web library that only a
// probe address asks for; a window run maps the module when its window opens.
TEST_F(WindowRunTest, AHeadlessRunLoadsNoneOfTheWindowsLibraries) {
  if (!HasWindowDriver()) GTEST_SKIP() << "this build has no window driver";
  Outcome headless = Run({"--headless", "--autoplay", "win", "--challenges", "11", "--data-dir",
                          Path("data").string()},
                         {"LD_DEBUG=files"});
  ASSERT_EQ(headless.status, 0) << headless.err.substr(0, 2000);
  ASSERT_NE(headless.err.find("libstdc++"), std::string::npos) << "the loader spoke";
  for (const char* library :
       {"brackenfall_window", "libSDL2", "libGL", "libfontconfig", "libX11", "libcurl"})
    EXPECT_EQ(headless.err.find(library), std::string::npos) << library;

  Outcome windowed = Run({"--data-dir", Path("data").string()}, {"LD_DEBUG=files"});
  EXPECT_NE(windowed.err.find("brackenfall_window"), std::string::npos);
}

}  // namespace
}  // namespace bf
