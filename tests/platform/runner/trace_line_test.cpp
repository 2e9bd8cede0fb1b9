#include "platform/runner/trace_line.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace bf {
namespace {

// GCC 12 at -O3 sees the trace value's vector alternative as maybe uninitialised when a record is
// built in this loop over a list of cases: a false alarm inside the standard library's variant.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// A name or a text may hold any bytes (a script's word, a path, a player's input): the line
// stays JSON, valid UTF-8 as it is and each byte that starts no character as U+FFFD.
TEST(TraceLineTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD as the parser reads it back
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  for (const Case& c : {
           Case{"valid", "Grüße 🎩 \"q\" \\", "Grüße 🎩 \"q\" \\"},
           Case{"lone continuation", "a\x80z", "a" + kBad + "z"},
           Case{"truncated at the end", "hat \xF0\x9F\x8E", "hat " + kBad + kBad + kBad},
           Case{"truncated before ASCII", "\xE2\x82x", kBad + kBad + "x"},
           Case{"overlong slash", "\xC0\xAF", kBad + kBad},
           Case{"overlong three bytes", "\xE0\x80\xAF", kBad + kBad + kBad},
           Case{"surrogate", "\xED\xA0\x80", kBad + kBad + kBad},
           Case{"past U+10FFFF", "\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},
           Case{"lead byte never used", "\xFF\xFE", kBad + kBad},
       }) {
    SCOPED_TRACE(c.what);
    TraceRecord record("log");
    record.Add("text", c.in).Add(c.in, int64_t{1});
    const std::string line = FormatTraceLine(1.5, 90, record);
    nlohmann::json parsed;
    ASSERT_NO_THROW(parsed = nlohmann::json::parse(line)) << line;
    EXPECT_EQ(parsed["text"], c.out);
    EXPECT_EQ(parsed[c.out], 1) << "a key is written the same way";
  }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace
}  // namespace bf
