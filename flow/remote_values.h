#pragma once

#include <optional>
#include <string_view>

namespace bf {

// Remote configuration texts: a boolean is "true" or "false" in any letter case, an integer
// optionally signed decimal digits; surrounding blanks are allowed. Anything else is empty.
std::optional<bool> ParseRemoteBool(std::string_view text);
std::optional<int> ParseRemoteInt(std::string_view text);

}  // namespace bf
