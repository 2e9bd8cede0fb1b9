#include "platform/desktop/font_finder.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace bf {
namespace {

namespace fs = std::filesystem;

// The fonts the lookup names may be anything on disk: a FIFO would hang the window's start, a
// device or a huge file read on. Each is said in one line and passed over as a missing face is.
class FontFinderTest : public ::testing::Test {
 protected:
  FontFinderTest() {
    std::string pattern = (fs::temp_directory_path() / "bf-fonts-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    good_ = (dir_ / "Sans.ttf").string();
    std::ofstream(good_) << "a face";
    fifo_ = (dir_ / "Fifo.ttf").string();
    mkfifo(fifo_.c_str(), 0644);
    huge_ = (dir_ / "Huge.ttf").string();
    std::ofstream(huge_).close();
    fs::resize_file(huge_, kLargestFontBytes + 1);  // sparse: no disk taken
  }
  ~FontFinderTest() override { fs::remove_all(dir_); }
  // fontconfig keeps what the lookup started until it is told to let go.
  static void TearDownTestSuite() { FcFini(); }

  std::optional<FontFiles> Find(const std::map<std::string, std::string>& files) {
    return FindFonts(
        error_, [this](std::string_view line) { said_.emplace_back(line); },
        [&files](const char* pattern) -> std::optional<std::string> {
          auto it = files.find(pattern);
          if (it == files.end()) return std::nullopt;
          return it->second;
        });
  }

  fs::path dir_;
  std::string good_, fifo_, huge_;
  std::string error_;
  std::vector<std::string> said_;
};

TEST_F(FontFinderTest, AFileThatIsNoRegularFontFileIsSaidAndPassedOver) {
  std::optional<FontFiles> found = Find({{"DejaVu Sans", fifo_},
                                         {"sans-serif", good_},
                                         {"DejaVu Sans:bold", "/dev/zero"},
                                         {"sans-serif:bold", huge_}});
  ASSERT_TRUE(found) << error_;
  EXPECT_EQ(found->regular, good_);
  EXPECT_EQ(found->bold, good_) << "one face serves for both";
  EXPECT_EQ(said_, (std::vector<std::string>{
                       "cannot use the font '" + fifo_ + "' (not a regular file)",
                       "cannot use the font '/dev/zero' (not a regular file)",
                       "cannot use the font '" + huge_ + "' (larger than " +
                           std::to_string(kLargestFontBytes) + " bytes)",
                   }));
}

TEST_F(FontFinderTest, WithNoUsableFileTheWindowIsToldAsForAMissingFont) {
  // The fallback pattern often names the same file: it is said once.
  std::optional<FontFiles> found = Find({{"DejaVu Sans", fifo_},
                                         {"sans-serif", fifo_},
                                         {"DejaVu Sans:bold", fifo_},
                                         {"sans-serif:bold", fifo_}});
  EXPECT_FALSE(found);
  EXPECT_EQ(said_.size(), 1u);
  EXPECT_NE(error_.find("no scalable font found"), std::string::npos) << error_;
}

}  // namespace
}  // namespace bf
