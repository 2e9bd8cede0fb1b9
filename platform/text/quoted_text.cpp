#include "platform/text/quoted_text.h"

namespace bf {

void AppendQuoted(std::string& out, std::string_view text, ControlEscape style) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  out.push_back('"');
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (style == ControlEscape::kJson && c < 0x20) {
          out += "\\u00";
        } else if (style == ControlEscape::kHex && (c < 0x20 || c == 0x7F)) {
          out += "\\x";
        } else {
          out.push_back(ch);
          break;
        }
        out.push_back(kHexDigits[c >> 4]);
        out.push_back(kHexDigits[c & 0xF]);
    }
  }
  out.push_back('"');
}

}  // namespace bf
