#include "platform/runner/number_text.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/text/number_chars.h"

namespace bf {

std::optional<double> ParseReal(std::string_view text) {
  // No leading '+' is taken, which is how relative script times are told apart anyway.
  double value = 0;
  if (!ParseDecimal(text, value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int64_t> ParseWhole(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string NumberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace bf
