#include "platform/text/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace bf {
namespace {

TEST(OneLineTest, OutsideTextCannotBreakTheLineOrDriveTheTerminal) {
  struct Case {
    std::string in;
    std::string out;
  };
  for (const Case& c : {
           Case{"plain", "plain"},
           Case{"a\nb\r\tc", "a\\nb\\r\\tc"},
           // Clears the screen when written raw.
           Case{"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
           Case{std::string("nul\0del\x7f", 8), "nul\\x00del\\x7f"},
           Case{"Grüße 🎩", "Grüße 🎩"},
           // A lone continuation byte, a cut sequence, an overlong form and a surrogate.
           Case{"\x80x", "\\x80x"},
           Case{"\xe2\x82", "\\xe2\\x82"},
           Case{"\xc0\xaf", "\\xc0\\xaf"},
           Case{"\xed\xa0\x80", "\\xed\\xa0\\x80"},
           Case{"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
       }) {
    EXPECT_EQ(OneLine(c.in), c.out) << c.out;
  }
}

TEST(OneLineTest, ALongTextIsCutAndToldByItsLength) {
  const std::string word(10 << 20, 'w');
  EXPECT_EQ(OneLine(word), std::string(kQuotedInputBytes, 'w') + "... (10485760 bytes)");
  EXPECT_EQ(OneLine(std::string(kQuotedInputBytes, 'w')), std::string(kQuotedInputBytes, 'w'));
  // A character that the cut would split is left out whole.
  const std::string split = std::string(kQuotedInputBytes - 1, 'w') + "é";
  EXPECT_EQ(OneLine(split), std::string(kQuotedInputBytes - 1, 'w') + "... (" +
                                std::to_string(kQuotedInputBytes + 1) + " bytes)");
}

}  // namespace
}  // namespace bf
