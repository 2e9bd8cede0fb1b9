/*
 * Sends a small picture through a PNG file and back, and checks that a failed write or read leaves
 * a message in the error string.
 */
#include "platform/desktop/png_file.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace bf {
namespace {

TEST(PngFileTest, WritesAndReadsBackEveryPixel) {
  Picture picture(5, 3);
  // Values step by 13 and wrap at 256, so byte 20 holds 260 - 256 = 4. Neighbouring bytes differ,
  // which shows up swapped channels or shifted rows.
  for (size_t i = 0; i < picture.Pixels().size(); ++i)
    picture.Pixels()[i] = static_cast<uint8_t>(i * 13);
  std::string path =
      (std::filesystem::temp_directory_path() / ("bf-png-" + std::to_string(getpid()) + ".png"))
          .string();
  std::string error;
  ASSERT_TRUE(WritePng(path, picture, error)) << error;
  std::optional<Picture> back = ReadPng(path, error);
  std::filesystem::remove(path);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Width(), 5);
  EXPECT_EQ(back->Height(), 3);
  EXPECT_EQ(back->Pixels(), picture.Pixels());
}

TEST(PngFileTest, SaysWhyAFileCannotBeWrittenOrRead) {
  std::string error;
  EXPECT_FALSE(WritePng("/nonexistent-dir/shot.png", Picture(2, 2), error));
  EXPECT_FALSE(error.empty());
  // Cleared so that the message from the failed write cannot pass for one from the read.
  error.clear();
  EXPECT_FALSE(ReadPng("/nonexistent-dir/art.png", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace bf
