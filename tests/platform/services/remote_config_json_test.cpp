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
  EXPECT_EQ(parsed.config, (RemoteConfig{{"Revive", "TRUE"},
                                         {"ShowAdsAfter", "3"},
                                         {"Ratio", "-1.5e2"},
                                         {"CheckCon", "true"},
                                         {"FailAd", "false"},
                                         {"Quote", "a \"b\" \\ \xc3\xa9\xf0\x9f\x98\x80\n"}}));
  EXPECT_EQ(ParseRemoteConfigJson("{}").config, RemoteConfig{});
}

struct BadJson {
  const char* name;
  const char* text;
  const char* error;
};
void PrintTo(const BadJson& c, std::ostream* out) {
  *out << c.name;
}

class RemoteConfigJsonErrors : public ::testing::TestWithParam<BadJson> {};

TEST_P(RemoteConfigJsonErrors, SayWhereAndWhat) {
  RemoteConfigParse parsed = ParseRemoteConfigJson(GetParam().text);
  EXPECT_EQ(parsed.error, GetParam().error);
  EXPECT_TRUE(parsed.config.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteConfigJsonErrors,
    ::testing::Values(
        BadJson{"empty", "", "line 1, column 1: expected '{' to start the object"},
        BadJson{"array", "[1]", "line 1, column 1: expected '{' to start the object"},
        BadJson{"unclosed", "{\"a\": 1", "line 1, column 8: expected ',' or '}'"},
        BadJson{"trailing-comma", "{\"a\": 1,}",
                "line 1, column 9: expected a key in double quotes"},
        BadJson{"bare-key", "{a: 1}", "line 1, column 2: expected a key in double quotes"},
        BadJson{"no-colon", "{\"a\" 1}", "line 1, column 6: expected ':' after the key"},
        BadJson{"null", "{\"a\": null}", "line 1, column 7: null is not a remote value"},
        BadJson{"object-value", "{\"a\": {}}",
                "line 1, column 7: remote values are texts, numbers or true/false"},
        BadJson{"array-value", "{\"a\": [1]}",
                "line 1, column 7: remote values are texts, numbers or true/false"},
        BadJson{"word-value", "{\"a\": yes}", "line 1, column 7: expected a value"},
        BadJson{"capital-true", "{\"a\": True}", "line 1, column 7: expected a value"},
        BadJson{"leading-zero", "{\"a\": 01}", "line 1, column 8: expected ',' or '}'"},
        BadJson{"dot-without-digits", "{\"a\": 1.}", "line 1, column 9: expected digits after '.'"},
        BadJson{"lone-minus", "{\"a\": -}", "line 1, column 8: expected digits"},
        BadJson{"bare-exponent", "{\"a\": 1e}",
                "line 1, column 9: expected digits in the exponent"},
        BadJson{"unterminated-text", "{\"a\": \"x}", "line 1, column 10: unterminated text"},
        BadJson{"raw-newline", "{\"a\": \"x\ny\"}",
                "line 1, column 9: control character in a text"},
        BadJson{"unknown-escape", "{\"a\": \"\\q\"}", "line 1, column 8: unknown escape in a text"},
        BadJson{"short-u-escape", "{\"a\": \"\\u12\"}", "line 1, column 13: bad \\u escape"},
        BadJson{"lone-low-surrogate", "{\"a\": \"\\udc00\"}", "line 1, column 14: bad \\u escape"},
        BadJson{"repeated-key", "{\"a\": 1, \"a\": 2}",
                "line 1, column 16: key \"a\" appears twice"},
        BadJson{"text-after-object", "{\n  \"a\": 1\n} x",
                "line 3, column 3: unexpected text after the object"}));

TEST(RemoteConfigJson, AFileThatCannotBeReadIsNamed) {
  RemoteConfigParse parsed = LoadRemoteConfigFile("/nonexistent/remote.json");
  EXPECT_EQ(parsed.error, "/nonexistent/remote.json: cannot be read");

  std::string path = ::testing::TempDir() + "remote_config_json_test.json";
  std::ofstream(path) << "{\"Revive\": tru}";
  parsed = LoadRemoteConfigFile(path);
  EXPECT_EQ(parsed.error, path + ": line 1, column 12: expected a value");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace bf
