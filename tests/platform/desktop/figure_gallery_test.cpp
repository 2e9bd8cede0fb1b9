#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/desktop/png_file.h"
#include "tests/platform/desktop/window_process.h"

namespace bf {
namespace {

using namespace test;

bool IsOutlineRed(const Picture& p, int x, int y) {
  Color c = p.At(x, y);
  return c.r > 0.8f && c.g < 0.25f && c.b < 0.25f;
}

// The figure gallery in a window: twelve figures, one of them outlined as a marked
// contestant is. The outline must be a rim around that one figure, which still shows its own
// colours inside it.
TEST(FigureGalleryTest, AnOutlinedFigureHasARimAndKeepsItsColours) {
  std::optional<std::string> xvfb = FindProgram("Xvfb");
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
  std::string pattern = (fs::temp_directory_path() / "bf-gallery-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  VirtualDisplay display;
  std::string why;
  ASSERT_TRUE(display.Start(*xvfb, dir, why)) << why;

  fs::path shot = dir / "gallery.png";
  std::ofstream(dir / "shot.script") << "1.9 screenshot \"" << shot.string() << "\"\n2.0 quit\n";
  const char* asan = std::getenv("ASAN_OPTIONS");
  pid_t pid = Spawn(
      {BF_GALLERY, "--fixed-clock", "--script", (dir / "shot.script").string()},
      EnvironmentWith({"DISPLAY=" + display.Name(),
                       std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0"}),
      dir / "out", dir / "err");
  ASSERT_GT(pid, 0);
  ASSERT_EQ(WaitFor(pid, 120s), 0) << ReadFile(dir / "err");
  std::string error;
  std::optional<Picture> picture = ReadPng(shot.string(), error);
  ASSERT_TRUE(picture) << error;

  int red = 0, left = picture->Width(), right = 0, top = picture->Height(), bottom = 0;
  for (int y = 0; y < picture->Height(); ++y)
    for (int x = 0; x < picture->Width(); ++x)
      if (IsOutlineRed(*picture, x, y)) {
        ++red;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GT(red, 300) << "the outline shows";
  EXPECT_LT(right - left, picture->Width() / 4) << "around one figure only";
  EXPECT_LT(bottom - top, picture->Height() / 5);
  // Inside the rim the figure keeps its suit: more of its box is anything but red.
  int inside = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      inside += IsOutlineRed(*picture, x, y) ? 0 : 1;
  EXPECT_GT(inside, 2 * red);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bf
