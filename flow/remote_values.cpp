/*
 * Turns remote texts into booleans and integers, with an empty result for a bad text, so callers
 * can tell it from false or 0.
 */
#include "flow/remote_values.h"

#include <cctype>
#include <charconv>
#include <string>

namespace bf {

namespace {
// The casts matter: std::isspace is undefined for a negative char.
std::string_view Trim(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
    t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
    t.remove_suffix(1);
  return t;
}
// Only a is lowered, so b must be given in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}
}  // namespace

std::optional<bool> ParseRemoteBool(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

std::optional<int> ParseRemoteInt(std::string_view text) {
  text = Trim(text);
  // One sign at most, and digits right after it; from_chars reads a '-' but no '+'.
  bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  // After a '+' no '-' is skipped, so "+-5" is refused here; from_chars alone would read it as -5.
  std::string_view digits = !plus && !text.empty() && text.front() == '-' ? text.substr(1) : text;
  if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits.front())))
    return std::nullopt;
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refuses overflow as well as leftovers: "12a" stops before the end.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace bf
