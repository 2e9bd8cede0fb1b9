#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/prefs/file_preferences_store.h"
#include "platform/prefs/prefs_text_format.h"

namespace {

namespace fs = std::filesystem;

const fs::path& DataDir() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "bf-fuzz-prefs-XXXXXX").string();
    return fs::path(::mkdtemp(pattern.data()));
  }();
  return dir;
}

}  // namespace

// A preferences file as the game finds it at start: the store starts (from it or from
// defaults), saves, and a restart reads back exactly what it held.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& dir = DataDir();
  for (const auto& entry : fs::directory_iterator(dir))
    fs::remove_all(entry.path());
  std::string text(reinterpret_cast<const char*>(data), size);
  // Half the inputs get a good checksum, so that the store gets past it.
  if (size > 0 && data[0] % 2 == 0) text += bf::PrefsChecksumLine(text);
  std::ofstream(dir / bf::FilePreferencesStore::kFileName, std::ios::binary) << text;

  int logLines = 0;
  bf::FilePreferencesStore store(dir, [&](std::string_view) { ++logLines; });
  FUZZ_CHECK(logLines <= 1);
  store.SetInt("FuzzMark", 1);
  FUZZ_CHECK(store.Save());
  bf::FilePreferencesStore reopened(dir, [](std::string_view) { FUZZ_CHECK(false); });
  FUZZ_CHECK(bf::EncodePrefsText(reopened.Values()) == bf::EncodePrefsText(store.Values()));
  return 0;
}
