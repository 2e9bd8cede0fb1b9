/*
 * Tests of the build settings parser, its file loader, and what becomes of the ad SDK key
 * afterwards. Settings builds a valid text in which single values can be spoiled, and a
 * parameterised test runs a table of bad texts against the exact error expected for each. The last
 * tests start the ad service, once with the shipped settings, searching the collected trace and
 * log for the key, and once with no key set.
 */
#include <string>
#include <vector>

#include "platform/runner/trace_line.h"
#include "platform/services/build_settings.h"
#include "tests/platform/services/services_fixture.h"

namespace bf {
namespace {

const std::string kKey(86, 'K');

std::string Settings(const std::string& key = kKey,
                     const std::string& interstitial = "0123456789abcdef",
                     const std::string& probe = "") {
  return "# comment\n\nad_sdk_key = " + key + "\ninterstitial_unit_id = " + interstitial +
         "\r\nrewarded_unit_id=00000000000000b2\n  banner_unit_id =  00000000000000c3  \n"
         "mrec_unit_id = 00000000000000d4\nprobe_address = " +
         probe + "\n";
}

TEST(BuildSettings, ReadsEveryValue) {
  // The key holds each of the 64 allowed characters once and then a to v again: 64 + 22 = 86.
  BuildSettingsResult result = ParseBuildSettings(Settings(
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_abcdefghijklmnopqrstuv",
      "0123456789abcdef", "http://127.0.0.1:8080/probe"));
  ASSERT_EQ(result.error, "");
  const BuildSettings& s = result.settings;
  EXPECT_EQ(
      s.adSdkKey,
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_abcdefghijklmnopqrstuv");
  EXPECT_EQ(s.interstitialUnitId, "0123456789abcdef");
  EXPECT_EQ(s.rewardedUnitId, "00000000000000b2");
  EXPECT_EQ(s.bannerUnitId, "00000000000000c3");
  EXPECT_EQ(s.mrecUnitId, "00000000000000d4");
  EXPECT_EQ(s.probeAddress, "http://127.0.0.1:8080/probe");
}

TEST(BuildSettings, TheShippedFileIsValidWithPlaceholdersAndNoProbe) {
  // BF_SOURCE_DIR must expand to a string literal, since the compiler joins it to the path.
  BuildSettingsResult result = LoadBuildSettings(BF_SOURCE_DIR "/settings/build_settings.ini");
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.settings.adSdkKey.size(), 86u);
  EXPECT_EQ(result.settings.probeAddress, "") << "a default run must stay off the network";
}

struct BadSettings {
  const char* name;
  std::string text;
  std::string error;
};
// GoogleTest finds this function through its argument type and prints the case's name instead of
// the struct's raw bytes.
void PrintTo(const BadSettings& c, std::ostream* out) {
  *out << c.name;
}

class BuildSettingsErrors : public ::testing::TestWithParam<BadSettings> {};

TEST_P(BuildSettingsErrors, AreReportedWithoutTheirValues) {
  BuildSettingsResult result = ParseBuildSettings(GetParam().text);
  EXPECT_EQ(result.error, GetParam().error);
  EXPECT_EQ(result.settings.adSdkKey, "");
}

const std::string kKeyForm = "ad_sdk_key must be 86 characters: letters, digits, '-' and '_'";
const std::string kUnitForm = "interstitial_unit_id must be 16 lowercase hexadecimal digits";

// Keys of 85 and 87 characters lie on either side of the required length, while 85 plus a '+' has
// the right length, so only the character is wrong. In key-value-left-of-equals the key stands
// where a setting's name belongs; the error must not quote it, as the one for colour quotes its
// name.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildSettingsErrors,
    ::testing::Values(
        BadSettings{"key-too-short", Settings(std::string(85, 'K')), "line 3: " + kKeyForm},
        BadSettings{"key-too-long", Settings(std::string(87, 'K')), "line 3: " + kKeyForm},
        BadSettings{"key-bad-character", Settings(std::string(85, 'K') + "+"),
                    "line 3: " + kKeyForm},
        BadSettings{"unit-upper-case", Settings(kKey, "0123456789ABCDEF"), "line 4: " + kUnitForm},
        BadSettings{"unit-too-short", Settings(kKey, "0123456789abcde"), "line 4: " + kUnitForm},
        BadSettings{"unit-not-hex", Settings(kKey, "0123456789abcdeg"), "line 4: " + kUnitForm},
        BadSettings{"probe-not-http", Settings(kKey, "0123456789abcdef", "ftp://host/"),
                    "line 8: probe_address must be empty or an http:// or https:// address "
                    "without blanks"},
        BadSettings{"probe-with-blank", Settings(kKey, "0123456789abcdef", "http://127.0.0.1 b/"),
                    "line 8: probe_address must be empty or an http:// or https:// address "
                    "without blanks"},
        BadSettings{"key-twice", Settings() + "ad_sdk_key = " + kKey + "\n",
                    "line 9: ad_sdk_key is set twice"},
        BadSettings{"unknown-setting", Settings() + "colour = red\n",
                    "line 9: unknown setting \"colour\""},
        BadSettings{"no-equals", Settings() + "just words\n", "line 9: expected key = value"},
        BadSettings{"key-value-left-of-equals", Settings() + "ad_sdk_key " + kKey + " = x\n",
                    "line 9: expected key = value"},
        BadSettings{"missing-key", "mrec_unit_id = 00000000000000d4\n",
                    "missing setting ad_sdk_key"},
        BadSettings{"empty-file", "", "missing setting ad_sdk_key"}));

TEST(BuildSettings, AnUnreadableFileIsNamed) {
  EXPECT_EQ(LoadBuildSettings("/nonexistent/build_settings.ini").error,
            "/nonexistent/build_settings.ini: cannot be read (No such file or directory)");
  // A device could be read for ever.
  EXPECT_EQ(LoadBuildSettings("/dev/zero").error, "/dev/zero: cannot be read (not a regular file)");
}

// The whole ad start-up as the game runs it, with the shipped key.
class SdkKey : public test::ServicesTest {};

TEST_F(SdkKey, NeverReachesTheTraceOrTheLog) {
  BuildSettings settings = LoadBuildSettings(BF_SOURCE_DIR "/settings/build_settings.ini").settings;
  // Stops the test before substr(20, 24) below, which throws if the key has fewer than 20
  // characters.
  ASSERT_EQ(settings.adSdkKey.size(), 86u);
  bool initialised = false;
  AdService& ads = services.Ads();
  ads.SetSdkKey(settings.adSdkKey);
  // The callback may run in a later frame and uses the locals by reference, so they have to live
  // until the frames below have run.
  ads.Initialize([&] {
    initialised = true;
    ads.Load(AdFormat::Rewarded, settings.rewardedUnitId);
    ads.CreateBanner(settings.bannerUnitId, AdViewPosition::BottomCenter);
  });
  ads.ShowBanner(settings.bannerUnitId);
  Frames(120);
  ads.Show(AdFormat::Rewarded, settings.rewardedUnitId);
  // Outlasts the 180 frames of a full ad, so the records of its end are searched too.
  Frames(240);
  ASSERT_TRUE(initialised);
  // With an empty trace the search below would pass without proving anything.
  ASSERT_GT(trace.entries.size(), 5u);

  std::string written;
  for (const auto& e : trace.entries)
    written += FormatTraceLine(0, e.frame, e.record) + "\n";
  for (const auto& line : logs)
    written += line + "\n";
  EXPECT_EQ(written.find(settings.adSdkKey), std::string::npos) << written;
  // Not even a good part of it.
  EXPECT_EQ(written.find(settings.adSdkKey.substr(20, 24)), std::string::npos) << written;
}

TEST_F(SdkKey, WithoutOneTheAdServiceNeverStarts) {
  bool initialised = false;
  services.Ads().Initialize([&] { initialised = true; });
  // Five seconds of frames, after which the log must still hold a single line: the start is not
  // tried again.
  Frames(300);
  EXPECT_FALSE(initialised);
  EXPECT_EQ(
      logs,
      (std::vector<std::string>{"Ad service started without an SDK key; it stays uninitialised"}));
}

}  // namespace
}  // namespace bf
