#include "platform/text/quoted_text.h"

namespace bf {

namespace {

// Appends a byte that needs no escape as is and a control byte as its escape in `style`.
void AppendByte(std::string& out, char ch, ControlEscape style) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  const auto c = static_cast<unsigned char>(ch);
  switch (ch) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  if (style == ControlEscape::kJson && c < 0x20) {
    out += "\\u00";
  } else if (style == ControlEscape::kHex && (c < 0x20 || c == 0x7F)) {
    out += "\\x";
  } else {
    out.push_back(ch);
    return;
  }
  out.push_back(kHexDigits[c >> 4]);
  out.push_back(kHexDigits[c & 0xF]);
}

// The length of the well-formed UTF-8 sequence of two bytes or more at the front of `text`
// (no overlong form, no surrogate, nothing past U+10FFFF), or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

}  // namespace

void AppendQuoted(std::string& out, std::string_view text, ControlEscape style) {
  out.push_back('"');
  std::size_t i = 0;
  while (i < text.size()) {
    const char ch = text[i];
    // JSON text is UTF-8: a byte that starts no well-formed character is the replacement
    // character, so that the line stays JSON whatever a name or a message holds.
    if (style == ControlEscape::kJson && static_cast<unsigned char>(ch) >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text.substr(i));
      if (length == 0) {
        out += "\uFFFD";
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    if (ch == '"' || ch == '\\') out.push_back('\\');
    AppendByte(out, ch, style);
    ++i;
  }
  out.push_back('"');
}

std::string OneLine(std::string_view text) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string out;
  std::size_t i = 0;
  while (i < text.size() && i < kQuotedInputBytes) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      AppendByte(out, text[i++], ControlEscape::kHex);
      continue;
    }
    const std::size_t length = Utf8SequenceLength(text.substr(i));
    // A character cut by the limit is left out whole.
    if (length > 0 && i + length > kQuotedInputBytes) break;
    if (length > 0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out += "\\x";
      out.push_back(kHexDigits[c >> 4]);
      out.push_back(kHexDigits[c & 0xF]);
      ++i;
    }
  }
  if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

std::string QuoteInput(std::string_view text) {
  return "'" + OneLine(text) + "'";
}

}  // namespace bf
