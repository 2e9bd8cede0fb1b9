#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bf {

// The constant settings that come with the build (settings/build_settings.ini).
struct BuildSettings {
  // The ad service's account key: 86 letters, digits, '-' or '_'. Never logged or traced.
  std::string adSdkKey;
  // Ad unit ids: 16 lowercase hexadecimal digits each.
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  std::string bannerUnitId;
  std::string mrecUnitId;
  // Where the internet probe goes (http:// or https://). Empty: the simulated connection.
  std::string probeAddress;
};

struct BuildSettingsResult {
  BuildSettings settings;
  // Empty when the settings are valid. Never quotes a value, so the SDK key cannot leak.
  std::string error;
};

// `key = value` lines; blank lines and lines starting with '#' are ignored. Every key must be
// given once; probe_address may be left empty.
BuildSettingsResult ParseBuildSettings(std::string_view text);
// Errors start with the path.
// The largest settings file read.
inline constexpr std::size_t kLargestBuildSettingsBytes = std::size_t{64} << 10;
BuildSettingsResult LoadBuildSettings(const std::string& path);

}  // namespace bf
