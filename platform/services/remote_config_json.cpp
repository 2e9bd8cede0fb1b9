#include "platform/services/remote_config_json.h"

#include <nlohmann/json.hpp>

#include "platform/text/quoted_text.h"
#include "platform/text/text_file.h"

namespace bf {

namespace {

using Json = nlohmann::json;

// Takes the one shape this file may have, an object of keys to texts, numbers or booleans,
// from the library's stream of parse events; stops at the first event that breaks it.
class RemoteConfigReader : public nlohmann::json_sax<Json> {
 public:
  RemoteConfigParse result;

  bool null() override { return Fail(Quoted(key_) + ": null is not a remote value"); }
  bool boolean(bool value) override { return Value(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return Value(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Value(std::to_string(value)); }
  // The text as written, so that "1.50" stays "1.50".
  bool number_float(number_float_t, const string_t& text) override { return Value(text); }
  bool string(string_t& value) override { return Value(value); }
  bool binary(binary_t&) override { return NotAValue(); }

  bool start_object(std::size_t) override {
    if (depth_++ == 0) return true;
    return NotAValue();
  }
  bool key(string_t& key) override {
    if (result.config.contains(key)) return Fail("key " + Quoted(key) + " appears twice");
    key_ = key;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) return Fail("expected an object of keys to remote values");
    return NotAValue();
  }
  bool end_array() override { return true; }

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    // "[json.exception.parse_error.101] parse error at line 1, column 8: syntax error …"
    std::string what = error.what();
    constexpr std::string_view kAt = "parse error at ";
    size_t at = what.find(kAt);
    return Fail(OneLine(at == std::string::npos ? what : what.substr(at + kAt.size())));
  }

 private:
  // A key as JSON writes it, so that one with a newline or a quote in it keeps the message on
  // one line and reads as the key it is.
  static std::string Quoted(const std::string& text) {
    std::string out;
    AppendQuoted(out, text, ControlEscape::kJson);
    // A key of megabytes is cut short.
    return OneLine(out);
  }
  bool Value(std::string text) {
    if (depth_ == 0) return Fail("expected an object of keys to remote values");
    result.config.emplace(key_, std::move(text));
    return true;
  }
  bool NotAValue() {
    return Fail(Quoted(key_) + ": remote values are texts, numbers or true/false");
  }
  bool Fail(std::string error) {
    result.config.clear();
    result.error = std::move(error);
    return false;
  }

  int depth_ = 0;
  std::string key_;
};

}  // namespace

RemoteConfigParse ParseRemoteConfigJson(std::string_view text) {
  RemoteConfigReader reader;
  Json::sax_parse(text, &reader);
  return std::move(reader.result);
}

RemoteConfigParse LoadRemoteConfigFile(const std::string& path) {
  std::string text;
  if (int err = ReadWholeFile(path, text, kLargestRemoteConfigBytes); err != 0)
    return {RemoteConfig{},
            OneLine(path) + ": cannot be read (" + ErrorText(err, kLargestRemoteConfigBytes) + ")"};
  RemoteConfigParse result = ParseRemoteConfigJson(text);
  if (!result.error.empty()) result.error = OneLine(path) + ": " + result.error;
  return result;
}

}  // namespace bf
