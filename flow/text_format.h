#pragma once

#include <cmath>
#include <string>

namespace bf {

// A number as a whole number, halves rounded away from zero ("F0").
inline std::string FormatF0(double value) {
  long long rounded = std::llround(value);
  return std::to_string(rounded);
}

}  // namespace bf
