#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/services/remote_config.h"

namespace bf {

struct RemoteConfigParse {
  RemoteConfig config;
  // Empty on success; otherwise where and what went wrong.
  std::string error;
};

// A remote-configuration file (the runner's --remote-config): one JSON object of keys to
// values, read with nlohmann-json. Values may be strings, numbers (integers as their value,
// others as written) or true/false; anything else, a repeated key, or text after the object
// is an error, told in one line.
RemoteConfigParse ParseRemoteConfigJson(std::string_view text);
// The largest remote-configuration file read.
inline constexpr std::size_t kLargestRemoteConfigBytes = std::size_t{1} << 20;
// Errors start with the path.
RemoteConfigParse LoadRemoteConfigFile(const std::string& path);

}  // namespace bf
