#include "platform/text/number_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

namespace bf {

namespace {

// A finite non-zero value as its shortest significant digits and the decimal exponent of the
// first one: 1234.5 is {"12345", 3}.
struct Digits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The formatting library's default form is the shortest that round-trips, written fixed or
// scientific by its own rule; only the digits and the exponent are taken from it.
Digits SplitShortest(std::string_view text) {
  Digits d;
  if (!text.empty() && text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  size_t e = text.find('e');
  std::string_view mantissa = text.substr(0, e);
  int exponent =
      e == std::string_view::npos ? 0 : std::atoi(std::string(text.substr(e + 1)).c_str());
  size_t point = mantissa.find('.');
  int intDigits = static_cast<int>(point == std::string_view::npos ? mantissa.size() : point);
  for (char c : mantissa)
    if (c != '.') d.digits.push_back(c);
  size_t lead = d.digits.find_first_not_of('0');
  d.digits.erase(0, lead);
  intDigits -= static_cast<int>(lead);
  while (!d.digits.empty() && d.digits.back() == '0')
    d.digits.pop_back();
  d.exponent = exponent + intDigits - 1;
  return d;
}

std::string Fixed(const Digits& d) {
  std::string out = d.negative ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-d.exponent - 1), '0');
    out += d.digits;
  } else if (n <= d.exponent + 1) {
    out += d.digits;
    out.append(static_cast<size_t>(d.exponent + 1 - n), '0');
  } else {
    out.append(d.digits, 0, static_cast<size_t>(d.exponent + 1));
    out += '.';
    out.append(d.digits, static_cast<size_t>(d.exponent + 1));
  }
  return out;
}

std::string Scientific(const Digits& d) {
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  if (d.digits.size() > 1) {
    out += '.';
    out.append(d.digits, 1);
  }
  out += d.exponent < 0 ? "e-" : "e+";
  int magnitude = std::abs(d.exponent);
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

// Zero, infinities and NaN have one form each; empty for every other value.
template <class T>
std::string Special(T value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  return {};
}

template <class T>
std::string Shortest(T value) {
  if (std::string special = Special(value); !special.empty()) return special;
  Digits d = SplitShortest(fmt::format("{}", value));
  std::string fixed = Fixed(d);
  std::string scientific = Scientific(d);
  if (scientific.size() < fixed.size()) return scientific;
  // A whole number written fixed shows all its digits, not the shortest ones padded with
  // zeros: -22531205120, not -22531205000 (the same length, so the choice above stands).
  if (static_cast<int>(d.digits.size()) <= d.exponent + 1) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    return buffer;
  }
  return fixed;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

// True when `text` is a decimal number or a named special value, as ParseDecimal takes them.
bool WellFormed(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (EqualsIgnoringCase(text, "inf") || EqualsIgnoringCase(text, "infinity") ||
      EqualsIgnoringCase(text, "nan"))
    return true;
  size_t i = 0;
  size_t digits = 0;
  auto isDigit = [&](size_t at) {
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
  };
  while (isDigit(i))
    ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (isDigit(i))
      ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!isDigit(i)) return false;
    while (isDigit(i))
      ++i;
  }
  return i == text.size();
}

template <class T, class Convert>
bool Parse(std::string_view text, T& value, Convert convert) {
  if (!WellFormed(text)) return false;
  std::string copy(text);
  errno = 0;
  char* end = nullptr;
  T parsed = convert(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  // Out of range: too large, or a non-zero number that rounds to zero.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return false;
  value = parsed;
  return true;
}

}  // namespace

std::string ShortestText(double value) {
  return Shortest(value);
}
std::string ShortestText(float value) {
  return Shortest(value);
}

std::string ShortestGeneralText(float value) {
  if (std::string special = Special(value); !special.empty()) return special;
  Digits d = SplitShortest(fmt::format("{}", value));
  return d.exponent >= -4 && d.exponent < 6 ? Fixed(d) : Scientific(d);
}

bool ParseDecimal(std::string_view text, double& value) {
  return Parse(text, value, [](const char* s, char** end) { return std::strtod(s, end); });
}

bool ParseDecimal(std::string_view text, float& value) {
  return Parse(text, value, [](const char* s, char** end) { return std::strtof(s, end); });
}

}  // namespace bf
