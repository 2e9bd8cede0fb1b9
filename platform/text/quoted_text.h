#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bf {

// How a quoted text writes the control bytes that have no short escape.
enum class ControlEscape {
  // JSON: \u00hh for the bytes below 0x20.
  kJson,
  // The preferences file: \xhh for the bytes below 0x20 and DEL, so any byte string
  // round-trips.
  kHex,
};

// Appends `text` in double quotes; '"', '\', newline, carriage return and tab take a
// backslash, other control bytes the form `style` names. For JSON a byte that is not part of
// well-formed UTF-8 is written as \uFFFD, the replacement character; every other byte is
// copied.
void AppendQuoted(std::string& out, std::string_view text, ControlEscape style);

// How much of an outside text a message quotes; the rest is told by its length.
inline constexpr std::size_t kQuotedInputBytes = 200;

// Outside text (an option's value, a path, a script's word) made fit for a message line:
// control bytes and bytes that are not valid UTF-8 written as escapes (\n, \r, \t, \xhh), and
// a text longer than kQuotedInputBytes cut there and marked with its whole length, so that it
// can neither break the line, drive the terminal nor flood it.
std::string OneLine(std::string_view text);

// OneLine(text) in single quotes.
std::string QuoteInput(std::string_view text);

}  // namespace bf
