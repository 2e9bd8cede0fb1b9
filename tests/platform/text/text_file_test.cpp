/*
 * Checks that files and streams are read whole or refused, with 0 for success and an error code
 * otherwise. A size limit bounds both readers, and the file reader also turns down paths that are
 * not regular files. Files live in a scratch directory made for each test.
 */
#include "platform/text/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <sstream>
#include <string>

#include "tests/platform/prefs/prefs_test_files.h"

namespace bf {
namespace {

TEST(ReadWholeFileTest, ReadsARegularFileUpToItsLimit) {
  ScratchDir dir;
  const std::string path = (dir.Path() / "f").string();
  WriteFileText(path, "12345");
  std::string text;
  // The limit is inclusive: five bytes pass with a limit of 5 and fail with 4.
  EXPECT_EQ(ReadWholeFile(path, text, 5), 0);
  EXPECT_EQ(text, "12345");
  text.clear();
  EXPECT_EQ(ReadWholeFile(path, text, 4), EFBIG);
  EXPECT_EQ(text, "");
  EXPECT_EQ(ErrorText(EFBIG, 4), "larger than 4 bytes");
}

// None of these may hang the reader or make it read for ever.
TEST(ReadWholeFileTest, RefusesWhatIsNoRegularFile) {
  ScratchDir dir;
  const std::string fifo = (dir.Path() / "prefs.txt").string();
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    int err;
  };
  // /dev/zero never reaches an end. A directory is refused with its own code, apart from the other
  // irregular files.
  for (const Case& c : {Case{fifo, kNotARegularFile}, Case{"/dev/zero", kNotARegularFile},
                        Case{"/dev/null", kNotARegularFile}, Case{dir.Path().string(), EISDIR},
                        Case{(dir.Path() / "none").string(), ENOENT}}) {
    std::string text;
    EXPECT_EQ(ReadWholeFile(c.path, text, 1 << 20), c.err) << c.path;
  }
  EXPECT_EQ(ErrorText(kNotARegularFile), "not a regular file");
}

TEST(ReadWholeStreamTest, StopsAtItsLimit) {
  std::istringstream small("abc");
  std::string text;
  EXPECT_EQ(ReadWholeStream(small, text, 3), 0);
  EXPECT_EQ(text, "abc");
  // One byte over the limit below.
  std::istringstream large(std::string(10000, 'x'));
  text.clear();
  EXPECT_EQ(ReadWholeStream(large, text, 9999), EFBIG);
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace bf
