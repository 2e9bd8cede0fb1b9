#pragma once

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
// backslash, other control bytes the form `style` names, every other byte is copied.
void AppendQuoted(std::string& out, std::string_view text, ControlEscape style);

// The text with its control bytes written as escapes (\n, \r, \t, \xhh) and every other byte
// as is, so that outside text (an option's value, a path) keeps a message on one line.
std::string OneLine(std::string_view text);

}  // namespace bf
