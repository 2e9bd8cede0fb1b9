#pragma once

#include <cmath>
#include <string>

#include "platform/text/number_chars.h"

namespace bf {

// A number as a whole number, halves rounded away from zero ("F0").
inline std::string FormatF0(double value) {
  long long rounded = std::llround(value);
  return std::to_string(rounded);
}

// A float in its default text form: the shortest text that reads back as the same float
// ("37.5", "60", "0.0001").
inline std::string FormatFloat(float value) {
  return ShortestGeneralText(value);
}

}  // namespace bf
