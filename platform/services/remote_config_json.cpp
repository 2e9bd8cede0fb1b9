#include "platform/services/remote_config_json.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

namespace bf {

namespace {

// A strict reader for the one shape this file may have; it stops at the first fault.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  RemoteConfigParse Object() {
    RemoteConfigParse out;
    SkipBlanks();
    if (!Take('{')) return Fail("expected '{' to start the object");
    SkipBlanks();
    if (!Take('}')) {
      while (true) {
        SkipBlanks();
        if (Peek() != '"') return Fail("expected a key in double quotes");
        std::optional<std::string> key = String();
        if (!key) return Fail(error_);
        SkipBlanks();
        if (!Take(':')) return Fail("expected ':' after the key");
        SkipBlanks();
        std::optional<std::string> value = Value();
        if (!value) return Fail(error_);
        if (out.config.contains(*key)) return Fail("key \"" + *key + "\" appears twice");
        out.config.emplace(std::move(*key), std::move(*value));
        SkipBlanks();
        if (Take(',')) continue;
        if (Take('}')) break;
        return Fail("expected ',' or '}'");
      }
    }
    SkipBlanks();
    if (pos_ != text_.size()) return Fail("unexpected text after the object");
    return out;
  }

 private:
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool Take(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  bool TakeWord(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }

  RemoteConfigParse Fail(std::string_view what) const {
    int line = 1;
    int column = 1;
    for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return {RemoteConfig{}, "line " + std::to_string(line) + ", column " + std::to_string(column) +
                                ": " + std::string(what)};
  }
  std::nullopt_t Error(std::string what) {
    error_ = std::move(what);
    return std::nullopt;
  }

  std::optional<std::string> Value() {
    char c = Peek();
    if (c == '"') return String();
    if (c == '-' || (c >= '0' && c <= '9')) return Number();
    if (TakeWord("true")) return "true";
    if (TakeWord("false")) return "false";
    if (TakeWord("null")) {
      pos_ -= 4;
      return Error("null is not a remote value");
    }
    if (c == '{' || c == '[') return Error("remote values are texts, numbers or true/false");
    return Error("expected a value");
  }

  // The JSON number grammar; the text is kept as written.
  std::optional<std::string> Number() {
    size_t start = pos_;
    Take('-');
    // A leading zero stands alone, as JSON wants.
    if (!Take('0') && !Digits()) return Error("expected digits");
    if (Take('.') && !Digits()) return Error("expected digits after '.'");
    if (Take('e') || Take('E')) {
      if (!Take('+')) Take('-');
      if (!Digits()) return Error("expected digits in the exponent");
    }
    return std::string(text_.substr(start, pos_ - start));
  }
  bool Digits() {
    size_t start = pos_;
    while (Peek() >= '0' && Peek() <= '9')
      ++pos_;
    return pos_ > start;
  }

  std::optional<std::string> String() {
    Take('"');
    std::string out;
    while (true) {
      if (pos_ >= text_.size()) return Error("unterminated text");
      char c = text_[pos_++];
      if (c == '"') return out;
      if (static_cast<unsigned char>(c) < 0x20) {
        --pos_;
        return Error("control character in a text");
      }
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (pos_ >= text_.size()) return Error("unterminated text");
      char e = text_[pos_++];
      switch (e) {
        case '"':
          out.push_back('"');
          break;
        case '\\':
          out.push_back('\\');
          break;
        case '/':
          out.push_back('/');
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u':
          if (!Unicode(out)) return Error("bad \\u escape");
          break;
        default:
          pos_ -= 2;
          return Error("unknown escape in a text");
      }
    }
  }
  std::optional<uint32_t> Hex4() {
    if (pos_ + 4 > text_.size()) return std::nullopt;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text_[pos_++];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        v |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v |= static_cast<uint32_t>(c - 'A' + 10);
      else
        return std::nullopt;
    }
    return v;
  }
  bool Unicode(std::string& out) {
    std::optional<uint32_t> code = Hex4();
    if (!code || (*code >= 0xDC00 && *code <= 0xDFFF)) return false;
    if (*code >= 0xD800 && *code <= 0xDBFF) {
      if (!TakeWord("\\u")) return false;
      std::optional<uint32_t> low = Hex4();
      if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
      *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
    }
    AppendUtf8(out, *code);
    return true;
  }
  static void AppendUtf8(std::string& out, uint32_t code) {
    auto put = [&out](uint32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (code < 0x80) {
      put(code);
    } else if (code < 0x800) {
      put(0xC0 | (code >> 6));
      put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      put(0xE0 | (code >> 12));
      put(0x80 | ((code >> 6) & 0x3F));
      put(0x80 | (code & 0x3F));
    } else {
      put(0xF0 | (code >> 18));
      put(0x80 | ((code >> 12) & 0x3F));
      put(0x80 | ((code >> 6) & 0x3F));
      put(0x80 | (code & 0x3F));
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace

RemoteConfigParse ParseRemoteConfigJson(std::string_view text) {
  return Reader(text).Object();
}

RemoteConfigParse LoadRemoteConfigFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {RemoteConfig{}, path + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  RemoteConfigParse result = ParseRemoteConfigJson(text.str());
  if (!result.error.empty()) result.error = path + ": " + result.error;
  return result;
}

}  // namespace bf
