/*
 * Compares the platform's number writing and reading with the standard library's to_chars and
 * from_chars, for double and float. Writing is checked on hand-picked edge values and on seeded
 * random bits, in both the shortest and the general layout. Reading is checked on a list of good
 * and bad texts, including what happens to the output variable on failure. A last test writes
 * floats and reads them back, comparing bits.
 */
#include "platform/text/number_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace bf {
namespace {

// The standard library's conversions, where the toolchain has them, are the reference: saved
// files and traces written before must read and write the same.
template <class T>
std::string Std(T value, bool general) {
  // Ample room: the longest shortest form of a double has 24 characters, as in
  // -2.2250738585072014e-308, so the error code needs no check.
  char buffer[64];
  // Without a format the shorter of fixed and scientific wins, so 1e-4 becomes "1e-04". The
  // general format follows the exponent rule of printf's %g and gives "0.0001".
  auto result =
      general ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Among these are negative zero, whose sign must be written, the smallest subnormal 4.9e-324, and
// 2^53 + 1, which no double can hold and which rounds to 9007199254740992.
std::vector<double> EdgeValues() {
  return {0.0,
          -0.0,
          0.5,
          100,
          1e6,
          123456,
          1234567,
          1e-4,
          1e-5,
          3e-5,
          1e16,
          1e22,
          1e21,
          1e-7,
          0.1,
          1.0 / 3,
          2.0 / 3,
          37.5,
          60,
          -2.25,
          1e300,
          4.9e-324,
          std::numeric_limits<double>::max(),
          std::numeric_limits<double>::min(),
          9007199254740993.0,
          12345678.9,
          0.001};
}

TEST(NumberCharsTest, ShortestTextMatchesTheStandardLayoutsForEdgesAndRandomBits) {
  for (double d : EdgeValues()) {
    EXPECT_EQ(ShortestText(d), Std(d, false)) << d;
    float f = static_cast<float>(d);
    EXPECT_EQ(ShortestText(f), Std(f, false)) << f;
    EXPECT_EQ(ShortestGeneralText(f), Std(f, true)) << f;
  }
  // Random bit patterns cover every exponent; values the game holds (small decimals) too.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    double d = std::bit_cast<double>(random());
    float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
    // The text of a NaN may vary with its sign and payload, so random ones are left out; the plain
    // one is checked after the loop. Infinities stay in.
    if (std::isnan(d) || std::isnan(f)) continue;
    // ASSERT stops at the first mismatch instead of printing up to 20000 of them.
    ASSERT_EQ(ShortestText(d), Std(d, false));
    ASSERT_EQ(ShortestText(f), Std(f, false));
    ASSERT_EQ(ShortestGeneralText(f), Std(f, true));
    // Gives thousandths from -1000 to 999.999: a remainder of 1234567 becomes 234567 and then
    // 234.567.
    float small = static_cast<float>(static_cast<int>(random() % 2000000) - 1000000) / 1000.0f;
    ASSERT_EQ(ShortestGeneralText(small), Std(small, true));
    ASSERT_EQ(ShortestText(small), Std(small, false));
  }
  EXPECT_EQ(ShortestText(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(ShortestText(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(ShortestText(std::numeric_limits<double>::quiet_NaN()), "nan");
}

TEST(NumberCharsTest, ParseDecimalTakesWhatTheStandardReaderTakes) {
  const char* texts[] = {"0",     "-0",
                         "1.5",   "-2.25",
                         ".5",    "5.",
                         "1e5",   "1E-3",
                         "1e+2",  "inf",
                         "-INF",  "infinity",
                         "nan",   "3.4028235e38",
                         "1e39",  "1e-50",
                         "1e400", "1e-400",
                         "",      "-",
                         "+1",    " 1",
                         "1 ",    "0x10",
                         "1e",    "1e+",
                         ".",     "1.2.3",
                         "--1",   "e5",
                         "1,5",   "nanx",
                         "in",    "0.1000000000000000055511151231257827"};
  for (const char* text : texts) {
    std::string_view view(text);
    double d = 42, stdD = 42;
    auto stdDouble = std::from_chars(view.data(), view.data() + view.size(), stdD);
    // from_chars is content with a valid beginning: for "1e" it reads the 1 and stops. Only a text
    // used up to its end counts as a number here.
    bool stdDoubleOk = stdDouble.ec == std::errc() && stdDouble.ptr == view.data() + view.size();
    EXPECT_EQ(ParseDecimal(view, d), stdDoubleOk) << "double '" << text << "'";
    // A NaN is unequal even to itself, so for "nan" only the success is compared.
    if (stdDoubleOk && !std::isnan(stdD)) {
      EXPECT_EQ(d, stdD) << text;
    }
    if (!stdDoubleOk) {
      // 42 was set beforehand, so a failed parse that wrote anything else would be seen.
      EXPECT_EQ(d, 42) << "untouched after '" << text << "'";
    }

    // Repeated for float because the ranges differ: "1e39" is an ordinary double but too large for
    // a float.
    float f = 42, stdF = 42;
    auto stdFloat = std::from_chars(view.data(), view.data() + view.size(), stdF);
    bool stdFloatOk = stdFloat.ec == std::errc() && stdFloat.ptr == view.data() + view.size();
    EXPECT_EQ(ParseDecimal(view, f), stdFloatOk) << "float '" << text << "'";
    if (stdFloatOk && !std::isnan(stdF)) {
      EXPECT_EQ(f, stdF) << text;
    }
  }
}

TEST(NumberCharsTest, EveryShortestTextReadsBackAsTheSameValue) {
  std::mt19937 random(3);
  for (int i = 0; i < 20000; ++i) {
    float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (!std::isfinite(f)) continue;
    float back = 0;
    ASSERT_TRUE(ParseDecimal(ShortestText(f), back)) << ShortestText(f);
    // Comparing bits tells -0 from 0, which == would treat as equal.
    ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f)) << ShortestText(f);
  }
}

}  // namespace
}  // namespace bf
