/*
 * Turns a map of preferences into checksummed text and back. Encoding writes the header, one line
 * per entry in key order, then a checksum over all of those bytes. Decoding undoes CRLF line ends,
 * then checks the header, the checksum line and the CRC before it parses an entry, so parsing only
 * sees text whose checksum matched. The result is all or nothing: a refusal gives a reason and an
 * empty map.
 */
#include "platform/prefs/prefs_text_format.h"

#include "platform/text/number_chars.h"
#include "platform/text/quoted_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace bf {

namespace {

constexpr std::string_view kHeader = "brackenfall preferences 1";
// Shared by every version's header, so a file with another version can be told from one that is no
// preferences file.
constexpr std::string_view kHeaderStem = "brackenfall preferences ";
constexpr std::string_view kChecksumPrefix = "checksum ";
constexpr char kHexDigits[] = "0123456789abcdef";

// Entry n is what eight single-bit steps, lowest bit first, make of n. Crc32 can then take a whole
// byte with one lookup.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit)
      c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// The usual CRC-32: the register starts with all bits set and is inverted at the end. Changing
// either step would make every file already saved fail its check.
std::uint32_t Crc32(std::string_view bytes) {
  static constexpr std::array<std::uint32_t, 256> kTable = MakeCrcTable();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char ch : bytes)
    crc = kTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Takes both cases, though the checksum is written in lower case. Returns -1 for anything that is
// not a hex digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// Reads a quoted string at the front of `in` and drops it from `in`.
bool TakeQuoted(std::string_view& in, std::string& out) {
  // Text is appended to `out`, so callers pass an empty string. On failure `out` may hold a
  // partial result and `in` is left as it was.
  if (in.empty() || in.front() != '"') return false;
  std::size_t i = 1;
  while (i < in.size()) {
    const char ch = in[i++];
    if (ch == '"') {
      in.remove_prefix(i);
      return true;
    }
    // Control bytes must arrive escaped; a raw one means the line is malformed.
    if (IsControl(static_cast<unsigned char>(ch))) return false;
    if (ch != '\\') {
      out += ch;
      continue;
    }
    // A backslash as the last character has nothing to escape.
    if (i >= in.size()) return false;
    switch (in[i++]) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'x': {
        // Exactly two hex digits must follow: \x1f gives 1 * 16 + 15 = 31.
        if (i + 2 > in.size()) return false;
        const int high = HexValue(in[i]);
        const int low = HexValue(in[i + 1]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        return false;
    }
  }
  return false;
}

bool ParseNumber(std::string_view text, int& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text: "12" passes, while "12a", "+12" and a value too large for
  // int are refused.
  return ec == std::errc() && ptr == end;
}

bool ParseNumber(std::string_view text, float& value) {
  return ParseDecimal(text, value);
}

// Splits a line into kind, quoted key and value, with one space between each. For int "A" 3 the
// kind is int, the key is A and the rest is 3. The kind can be cut at the first space because it
// comes before the key, whose own spaces are inside quotes.
bool ParseEntry(std::string_view line, std::string& key, PrefValue& value) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return false;
  const std::string_view kind = line.substr(0, space);
  line.remove_prefix(space + 1);
  if (!TakeQuoted(line, key)) return false;
  if (line.empty() || line.front() != ' ') return false;
  line.remove_prefix(1);
  if (kind == "int") {
    int number = 0;
    if (!ParseNumber(line, number)) return false;
    value = number;
    return true;
  }
  if (kind == "float") {
    float number = 0.0f;
    if (!ParseNumber(line, number)) return false;
    value = number;
    return true;
  }
  if (kind == "text") {
    std::string text;
    // Nothing may follow the closing quote.
    if (!TakeQuoted(line, text) || !line.empty()) return false;
    value = std::move(text);
    return true;
  }
  return false;
}

bool ParseChecksum(std::string_view line, std::uint32_t& crc) {
  if (!line.starts_with(kChecksumPrefix)) return false;
  line.remove_prefix(kChecksumPrefix.size());
  // Eight hex digits fill 32 bits exactly, so the sum below cannot overflow, and a shortened
  // checksum is refused.
  if (line.size() != 8) return false;
  crc = 0;
  for (char ch : line) {
    const int digit = HexValue(ch);
    if (digit < 0) return false;
    crc = crc * 16 + static_cast<std::uint32_t>(digit);
  }
  return true;
}

}  // namespace

// The map is sorted by key, so equal maps give identical text.
std::string EncodePrefsText(const PrefMap& values) {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [key, value] : values) {
    if (const int* number = std::get_if<int>(&value)) {
      out += "int ";
      AppendQuoted(out, key, ControlEscape::kHex);
      out += ' ';
      out += std::to_string(*number);
    } else if (const float* real = std::get_if<float>(&value)) {
      out += "float ";
      AppendQuoted(out, key, ControlEscape::kHex);
      out += ' ';
      // The shortest form that reads back as exactly this float.
      out += ShortestText(*real);
    } else {
      out += "text ";
      AppendQuoted(out, key, ControlEscape::kHex);
      out += ' ';
      AppendQuoted(out, std::get<std::string>(value), ControlEscape::kHex);
    }
    out += '\n';
  }
  // The checksum covers everything so far, including the header and the newline of the last entry.
  out += PrefsChecksumLine(out);
  return out;
}

std::string PrefsChecksumLine(std::string_view above) {
  const std::uint32_t crc = Crc32(above);
  std::string line(kChecksumPrefix);
  // Highest four bits first, with leading zeros kept, since ParseChecksum insists on eight digits.
  // For 0x6e7ec875 the first shift gives 6 and the next gives e.
  for (int shift = 28; shift >= 0; shift -= 4)
    line += kHexDigits[(crc >> shift) & 0xFu];
  line += '\n';
  return line;
}

DecodedPrefs DecodePrefsText(std::string_view text) {
  // A file that went through a tool which writes CRLF line ends holds the same values: the
  // format never has a raw carriage return, so dropping the one before each newline gives back
  // the text the checksum was taken over.
  std::string unixText;
  if (text.find("\r\n") != std::string_view::npos) {
    unixText.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') unixText += text[i];
    // From here `text` views `unixText`, which is why that string is declared outside this block.
    text = unixText;
  }
  DecodedPrefs result;
  if (text.empty()) {
    result.problem = "the file is empty";
    return result;
  }
  const std::size_t headerEnd = text.find('\n');
  const std::string_view header = text.substr(0, headerEnd);
  // Checked before the checksum, so a file ending in version 2 is reported as an unknown version
  // and not as damage.
  if (header != kHeader) {
    result.problem =
        header.starts_with(kHeaderStem) ? "unknown format version" : "not a preferences file";
    return result;
  }
  // The checksum line comes last and ends with a newline; anything shorter was cut off.
  if (text.back() != '\n' || headerEnd + 1 == text.size()) {
    result.problem = "the file is truncated";
    return result;
  }
  // Starts at size - 2 to step over the final newline. The search always finds one, at the latest
  // the header's, because the check above made sure something follows it.
  const std::size_t lastLineStart = text.rfind('\n', text.size() - 2) + 1;
  std::uint32_t storedCrc = 0;
  if (!ParseChecksum(text.substr(lastLineStart, text.size() - 1 - lastLineStart), storedCrc)) {
    result.problem = "the file is truncated";
    return result;
  }
  // The stored line itself is left out of the sum, just as in EncodePrefsText.
  if (Crc32(text.substr(0, lastLineStart)) != storedCrc) {
    result.problem = "the checksum does not match";
    return result;
  }

  // The entries between header and checksum line. Each ends with a newline, so the find below
  // always succeeds; with no entries the body is empty and the result is a valid empty map.
  std::string_view body = text.substr(headerEnd + 1, lastLineStart - headerEnd - 1);
  int lineNumber = 1;
  while (!body.empty()) {
    ++lineNumber;
    const std::size_t end = body.find('\n');
    const std::string_view line = body.substr(0, end);
    body.remove_prefix(end + 1);
    std::string key;
    PrefValue value;
    // A repeated key is refused too, since emplace does not insert it. Entries already read are
    // then dropped so that no partial set is returned.
    if (!ParseEntry(line, key, value) ||
        !result.values.emplace(std::move(key), std::move(value)).second) {
      result.values.clear();
      result.problem = "line " + std::to_string(lineNumber) + " is not a valid entry";
      return result;
    }
  }
  return result;
}

}  // namespace bf
