/*
 * Feeds JSON text to the remote config reader, first as strings and then through files, and checks
 * the flat map of texts it gives back. Both entry points return a RemoteConfigParse, where an
 * empty error means success and a failure carries a message with an empty config. Good input is
 * compared as a whole map. Bad input runs through a table of named rows that share one test body
 * and are compared by the full message. The file test then shows that the loader puts the path in
 * front of either a read error or the parser's own message.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/services/remote_config_json.h"

namespace bf {
namespace {

TEST(RemoteConfigJson, ReadsTextsNumbersAndBooleansAsText) {
  RemoteConfigParse parsed = ParseRemoteConfigJson(R"(
    { "Revive": "TRUE", "ShowAdsAfter": 3, "Ratio": -1.5e2,
      "CheckCon": true, "FailAd": false, "Quote": "a \"b\" \\ \u00e9\ud83d\ude00\n" }
  )");
  ASSERT_EQ(parsed.error, "");
  // Numbers keep their spelling: -1.5e2 stays "-1.5e2" and does not become -150. The escapes come
  // out as UTF-8, so U+00E9 is the bytes c3 a9, and the surrogate pair joins to 0x10000 + 0x3d *
  // 0x400 + 0x200 = U+1F600, the bytes f0 9f 98 80.
  EXPECT_EQ(parsed.config, (RemoteConfig{{"Revive", "TRUE"},
                                         {"ShowAdsAfter", "3"},
                                         {"Ratio", "-1.5e2"},
                                         {"CheckCon", "true"},
                                         {"FailAd", "false"},
                                         {"Quote", "a \"b\" \\ \xc3\xa9\xf0\x9f\x98\x80\n"}}));
  EXPECT_EQ(ParseRemoteConfigJson("{}").config, RemoteConfig{});
}

// One row of the table below. The name only labels the row in test output, while error is the
// complete expected message, so a change of wording in the parser has to be matched here.
struct BadJson {
  const char* name;
  const char* text;
  const char* error;
};
// GoogleTest finds this through the namespace of BadJson, so it must stay beside the type. Without
// it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const BadJson& c, std::ostream* out) {
  *out << c.name;
}

class RemoteConfigJsonErrors : public ::testing::TestWithParam<BadJson> {};

// The empty config matters for rows that fail late: "trailing-comma" has already read "a": 1 when
// the error comes, and that value must not be handed out.
TEST_P(RemoteConfigJsonErrors, SayWhereAndWhatInOneLine) {
  RemoteConfigParse parsed = ParseRemoteConfigJson(GetParam().text);
  EXPECT_EQ(parsed.error, GetParam().error);
  EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  EXPECT_TRUE(parsed.config.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteConfigJsonErrors,
    ::testing::Values(
        BadJson{"empty", "",
                "line 1, column 1: syntax error while parsing value - unexpected end of input; "
                "expected '[', '{', or a literal"},
        BadJson{"array", "[1]", "expected an object of keys to remote values"},
        BadJson{"unclosed", "{\"a\": 1",
                "line 1, column 8: syntax error while parsing object - unexpected end of input; "
                "expected '}'"},
        BadJson{"trailing-comma", "{\"a\": 1,}",
                "line 1, column 9: syntax error while parsing object key - unexpected '}'; "
                "expected string literal"},
        BadJson{"bare-key", "{a: 1}",
                "line 1, column 2: syntax error while parsing object key - invalid literal; last "
                "read: '{a'; expected string literal"},
        BadJson{"no-colon", "{\"a\" 1}",
                "line 1, column 6: syntax error while parsing object separator - unexpected number "
                "literal; expected ':'"},
        BadJson{"null", "{\"a\": null}", "\"a\": null is not a remote value"},
        BadJson{"object-value", "{\"a\": {}}",
                "\"a\": remote values are texts, numbers or true/false"},
        BadJson{"array-value", "{\"a\": [1]}",
                "\"a\": remote values are texts, numbers or true/false"},
        BadJson{"word-value", "{\"a\": yes}",
                "line 1, column 7: syntax error while parsing value - invalid literal; last read: "
                "'\"a\": y'"},
        BadJson{"capital-true", "{\"a\": True}",
                "line 1, column 7: syntax error while parsing value - invalid literal; last read: "
                "'\"a\": T'"},
        BadJson{"leading-zero", "{\"a\": 01}",
                "line 1, column 8: syntax error while parsing object - unexpected number literal; "
                "expected '}'"},
        BadJson{"dot-without-digits", "{\"a\": 1.}",
                "line 1, column 9: syntax error while parsing value - invalid number; expected "
                "digit after '.'; last read: '1.}'"},
        BadJson{"lone-minus", "{\"a\": -}",
                "line 1, column 8: syntax error while parsing value - invalid number; expected "
                "digit after '-'; last read: '-}'"},
        BadJson{"bare-exponent", "{\"a\": 1e}",
                "line 1, column 9: syntax error while parsing value - invalid number; expected "
                "'+', '-', or digit after exponent; last read: '1e}'"},
        BadJson{"unterminated-text", "{\"a\": \"x}",
                "line 1, column 10: syntax error while parsing value - invalid string: missing "
                "closing quote; last read: '\"x}'"},
        BadJson{
            "raw-newline", "{\"a\": \"x\ny\"}",
            "line 2, column 0: syntax error while parsing value - invalid string: control "
            "character U+000A (LF) must be escaped to \\u000A or \\n; last read: '\"x<U+000A>'"},
        BadJson{"unknown-escape", "{\"a\": \"\\q\"}",
                "line 1, column 9: syntax error while parsing value - invalid string: forbidden "
                "character after backslash; last read: '\"\\q'"},
        BadJson{"short-u-escape", "{\"a\": \"\\u12\"}",
                "line 1, column 12: syntax error while parsing value - invalid string: '\\u' must "
                "be followed by 4 hex digits; last read: '\"\\u12\"'"},
        BadJson{"lone-low-surrogate", "{\"a\": \"\\udc00\"}",
                "line 1, column 13: syntax error while parsing value - invalid string: surrogate "
                "U+DC00..U+DFFF must follow U+D800..U+DBFF; last read: '\"\\udc00'"},
        BadJson{"repeated-key", "{\"a\": 1, \"a\": 2}", "key \"a\" appears twice"},
        // A key is named as JSON writes it: the message stays on one line.
        BadJson{"repeated-key-with-newline", "{\"\\u000Ab\": 1, \"\\u000Ab\": 2}",
                "key \"\\nb\" appears twice"},
        BadJson{"null-under-quoted-key", "{\"say \\\"hi\\\"\": null}",
                "\"say \\\"hi\\\"\": null is not a remote value"},
        BadJson{"text-after-object", "{\n  \"a\": 1\n} x",
                "line 3, column 3: syntax error while parsing value - invalid literal; last read: "
                "'1<U+000A>} x'; expected end of input"}));

TEST(RemoteConfigJson, AFileThatCannotBeReadIsNamed) {
  RemoteConfigParse parsed = LoadRemoteConfigFile("/nonexistent/remote.json");
  EXPECT_EQ(parsed.error, "/nonexistent/remote.json: cannot be read (No such file or directory)");
  // On Linux a directory can be opened for reading and only the read itself fails, so the loader
  // has to notice the failed read as well as a failed open.
  EXPECT_EQ(LoadRemoteConfigFile(::testing::TempDir()).error,
            ::testing::TempDir() + ": cannot be read (Is a directory)")
      << "a directory is not an empty file";

  std::string path = ::testing::TempDir() + "remote_config_json_test.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it.
  std::ofstream(path) << "{\"Revive\": tru}";
  parsed = LoadRemoteConfigFile(path);
  // The closing brace is the 15th character of the file, and it is where the literal "tru" turns
  // out not to be "true".
  EXPECT_EQ(parsed.error,
            path +
                ": line 1, column 15: syntax error while parsing value - invalid literal; "
                "last read: '\"Revive\": tru}'");
  // The checks above are EXPECTs, which do not leave the test, so the file is removed even when
  // one of them fails.
  std::remove(path.c_str());
}

}  // namespace
}  // namespace bf
