#pragma once

#include <functional>
#include <map>
#include <string>

namespace bf {

// Remote configuration as delivered: key to raw text. The game parses the texts itself.
using RemoteConfig = std::map<std::string, std::string, std::less<>>;

}  // namespace bf
