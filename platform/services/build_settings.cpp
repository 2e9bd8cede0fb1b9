/*
 * Reads the build's settings from `key = value` text and checks each value's form. One table,
 * kFields, ties each key to its member, its check and the words for a bad value, and the parser
 * and the check for missing keys both run on it. Parsing stops at the first error and then returns
 * default settings, so callers must look at `error` before using them.
 */
#include "platform/services/build_settings.h"

#include <array>

#include "platform/text/quoted_text.h"
#include "platform/text/text_file.h"

namespace bf {

namespace {

bool IsHexLower(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool IsKeyChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
         c == '_';
}
// True for an empty text, so the callers that need characters check the size themselves.
template <class Pred>
bool AllOf(std::string_view text, Pred pred) {
  for (char c : text)
    if (!pred(c)) return false;
  return true;
}

bool ValidSdkKey(std::string_view v) {
  return v.size() == 86 && AllOf(v, IsKeyChar);
}
bool ValidUnitId(std::string_view v) {
  return v.size() == 16 && AllOf(v, IsHexLower);
}
// The character range refuses blanks, control characters and bytes outside ASCII, whether char is
// signed or not.
bool ValidProbe(std::string_view v) {
  return v.empty() || ((v.starts_with("http://") || v.starts_with("https://")) &&
                       AllOf(v, [](char c) { return c > ' ' && c < 127; }));
}

// One setting. `member` says which string of BuildSettings gets the value, and `form` completes
// the message "line N: key ...".
struct Field {
  std::string_view key;
  std::string BuildSettings::*member;
  bool (*valid)(std::string_view);
  std::string_view form;
};

constexpr std::string_view kUnitForm = "must be 16 lowercase hexadecimal digits";
// A new setting needs a row here and a larger array size; the parser then requires it in every
// file.
const std::array<Field, 6> kFields = {{
    {"ad_sdk_key", &BuildSettings::adSdkKey, ValidSdkKey,
     "must be 86 characters: letters, digits, '-' and '_'"},
    {"interstitial_unit_id", &BuildSettings::interstitialUnitId, ValidUnitId, kUnitForm},
    {"rewarded_unit_id", &BuildSettings::rewardedUnitId, ValidUnitId, kUnitForm},
    {"banner_unit_id", &BuildSettings::bannerUnitId, ValidUnitId, kUnitForm},
    {"mrec_unit_id", &BuildSettings::mrecUnitId, ValidUnitId, kUnitForm},
    {"probe_address", &BuildSettings::probeAddress, ValidProbe,
     "must be empty or an http:// or https:// address without blanks"},
}};

// The '\r' is dropped at the end only, which lets files with CRLF line ends parse like the others.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

BuildSettingsResult Failure(std::string error) {
  return {BuildSettings{}, std::move(error)};
}

}  // namespace

BuildSettingsResult ParseBuildSettings(std::string_view text) {
  BuildSettings settings;
  // seen[i] belongs to kFields[i].
  std::array<bool, kFields.size()> seen{};
  int lineNumber = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // The last line may lack its newline: `end` is then npos, the line is all that remains, and
    // the loop ends.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank lines and comments are skipped, so messages give the line's true place
    // in the file.
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    std::string at = "line " + std::to_string(lineNumber) + ": ";
    // Split at the first '=', so a value may hold more of them, as the query of an address does.
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) return Failure(at + "expected key = value");
    std::string_view key = Trim(line.substr(0, equals));
    std::string_view value = Trim(line.substr(equals + 1));
    // Only a plain name is ever quoted back, so a misplaced key value never reaches a message.
    if (key.empty() || !AllOf(key, [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; }))
      return Failure(at + "expected key = value");
    size_t index = 0;
    while (index < kFields.size() && kFields[index].key != key)
      ++index;
    if (index == kFields.size()) return Failure(at + "unknown setting \"" + OneLine(key) + "\"");
    const Field& field = kFields[index];
    if (seen[index]) return Failure(at + std::string(key) + " is set twice");
    if (!field.valid(value)) return Failure(at + std::string(key) + " " + std::string(field.form));
    seen[index] = true;
    settings.*field.member = value;
  }
  // An empty value still counts as given: "probe_address =" passes, while leaving the line out
  // fails here. The first missing key in table order is reported.
  for (size_t i = 0; i < kFields.size(); ++i)
    if (!seen[i]) return Failure("missing setting " + std::string(kFields[i].key));
  return {std::move(settings), ""};
}

BuildSettingsResult LoadBuildSettings(const std::string& path) {
  std::string text;
  if (int err = ReadWholeFile(path, text, kLargestBuildSettingsBytes); err != 0)
    return Failure(OneLine(path) + ": cannot be read (" +
                   ErrorText(err, kLargestBuildSettingsBytes) + ")");
  BuildSettingsResult result = ParseBuildSettings(text);
  if (!result.error.empty()) result.error = OneLine(path) + ": " + result.error;
  return result;
}

}  // namespace bf
