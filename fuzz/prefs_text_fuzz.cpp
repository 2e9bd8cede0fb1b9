#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/prefs/prefs_text_format.h"

namespace {

// Whatever decodes encodes back to a text that decodes to the same values.
void CheckRoundTrip(std::string_view text) {
  bf::DecodedPrefs decoded = bf::DecodePrefsText(text);
  if (!decoded.problem.empty()) {
    FUZZ_CHECK(decoded.values.empty());
    FUZZ_CHECK(decoded.problem.find('\n') == std::string::npos);
    return;
  }
  std::string encoded = bf::EncodePrefsText(decoded.values);
  bf::DecodedPrefs again = bf::DecodePrefsText(encoded);
  FUZZ_CHECK(again.problem.empty());
  // Compared as text: a NaN float equals nothing, not even itself.
  FUZZ_CHECK(bf::EncodePrefsText(again.values) == encoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip(text);
  // With its checksum made good, so that the lines themselves are read.
  CheckRoundTrip(std::string(text) + bf::PrefsChecksumLine(text));
  return 0;
}
