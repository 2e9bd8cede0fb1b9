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

}  // namespace

void AppendQuoted(std::string& out, std::string_view text, ControlEscape style) {
  out.push_back('"');
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out.push_back('\\');
    AppendByte(out, ch, style);
  }
  out.push_back('"');
}

std::string OneLine(std::string_view text) {
  std::string out;
  for (char ch : text)
    AppendByte(out, ch, ControlEscape::kHex);
  return out;
}

}  // namespace bf
