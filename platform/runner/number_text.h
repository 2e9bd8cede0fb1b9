#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bf {

// Numbers as people type them in options and scripts: the whole text must be the number.
// A finite decimal ("12.5", "-3", "1e-2"); no "nan", "inf" or trailing text.
std::optional<double> ParseReal(std::string_view text);
// A decimal whole number that fits an int64_t.
std::optional<int64_t> ParseWhole(std::string_view text);
// A number as messages show it: "86400", "0.5".
std::string NumberText(double value);

}  // namespace bf
