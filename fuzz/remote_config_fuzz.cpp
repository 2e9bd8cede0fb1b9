#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "flow/remote_values.h"
#include "fuzz/fuzz_check.h"
#include "platform/services/remote_config_json.h"

// A remote configuration file, then each of its values as the game reads them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  bf::RemoteConfigParse parsed = bf::ParseRemoteConfigJson(text);
  if (!parsed.error.empty()) {
    FUZZ_CHECK(parsed.config.empty());
    FUZZ_CHECK(parsed.error.find('\n') == std::string::npos);
  }
  for (const auto& [key, value] : parsed.config) {
    bf::ParseRemoteBool(value);
    if (auto number = bf::ParseRemoteInt(value))
      FUZZ_CHECK(bf::ParseRemoteInt(std::to_string(*number)) == number);
  }
  // The values alone, as the analytics service may deliver any text.
  bf::ParseRemoteBool(text);
  if (auto number = bf::ParseRemoteInt(text))
    FUZZ_CHECK(bf::ParseRemoteInt(std::to_string(*number)) == number);
  return 0;
}
