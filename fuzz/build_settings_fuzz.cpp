#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/services/build_settings.h"

// The settings file shipped with the build: taken whole or refused in one line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  bf::BuildSettingsResult result = bf::ParseBuildSettings(text);
  if (!result.error.empty()) {
    FUZZ_CHECK(result.error.find('\n') == std::string::npos);
    return 0;
  }
  FUZZ_CHECK(result.settings.adSdkKey.size() == 86);
  FUZZ_CHECK(result.settings.interstitialUnitId.size() == 16);
  return 0;
}
