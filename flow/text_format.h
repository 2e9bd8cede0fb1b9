#pragma once

#include <charconv>
#include <cmath>
#include <string>

namespace bf {

// A number as a whole number, halves rounded away from zero ("F0").
inline std::string FormatF0(double value) {
  long long rounded = std::llround(value);
  return std::to_string(rounded);
}

// A float in its default text form: the shortest text that reads back as the same float
// ("37.5", "60", "0.0001").
inline std::string FormatFloat(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
  return std::string(buffer, result.ptr);
}

}  // namespace bf
