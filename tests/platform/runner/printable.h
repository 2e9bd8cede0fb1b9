#pragma once

#include <string>
#include <string_view>

namespace bf::test {

// A case's text as a short test-name suffix: CTest lists parameterised cases by their printed
// value, and quotes, newlines and "#" make those names awkward to select.
inline std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 60)) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.' || c == '+';
    out.push_back(plain ? c : '_');
  }
  return out;
}

}  // namespace bf::test
