#pragma once

#include <string>
#include <string_view>

namespace bf {

// Numbers as text the same way on every front end: the standard library's floating-point
// conversions are not there on every toolchain the game is built with, and saved files and
// traces must come out byte for byte the same wherever they are written.

// The shortest text that reads back as exactly `value`, fixed or scientific, whichever is
// shorter (fixed on a tie): "0.5", "100", "1e+06", "1e-04", "-0", "inf", "nan".
std::string ShortestText(double value);
std::string ShortestText(float value);
// The shortest digits that read back as `value`, laid out as printf's %g lays them out: fixed
// for decimal exponents from -4 to 5, scientific otherwise ("0.0001", "123456", "1e+06").
std::string ShortestGeneralText(float value);

// Reads a whole decimal number: an optional '-', digits with an optional point, an optional
// exponent; or "inf", "infinity", "nan" in any case. No leading '+' or space, no hex. False
// (and `value` untouched) for anything else and for a value out of the type's range.
bool ParseDecimal(std::string_view text, double& value);
bool ParseDecimal(std::string_view text, float& value);

}  // namespace bf
