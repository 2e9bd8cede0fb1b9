#include "platform/runner/number_text.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace bf {

namespace {
template <class T>
std::optional<T> ParseAll(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
  return value;
}
}  // namespace

std::optional<double> ParseReal(std::string_view text) {
  // from_chars takes no leading '+', which is how relative script times are told apart anyway.
  auto value = ParseAll<double>(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<int64_t> ParseWhole(std::string_view text) {
  return ParseAll<int64_t>(text);
}

std::string NumberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace bf
