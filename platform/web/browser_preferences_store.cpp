#include "platform/web/browser_preferences_store.h"

#include <emscripten/emscripten.h>

#include <ctime>
#include <string>

#include "platform/prefs/prefs_text_format.h"

// The text is stored a byte a character, so any byte string comes back as it went in.
// clang-format off
// The stored text's length, or -1 when there is none; bf_storage_take copies it out.
EM_JS(int, bf_storage_read, (const char* key), {
  try {
    const text = window.localStorage.getItem(UTF8ToString(key));
    Module['bfStoredText'] = text;
    return text === null ? -1 : text.length;
  } catch (e) {
    return -1;
  }
});

EM_JS(void, bf_storage_take, (char* out), {
  const text = Module['bfStoredText'];
  for (let i = 0; i < text.length; ++i) HEAPU8[out + i] = text.charCodeAt(i) & 255;
  Module['bfStoredText'] = null;
});

// 0 when stored; 1 when the storage is full; 2 when the browser refuses storage.
EM_JS(int, bf_storage_write, (const char* key, const char* bytes, int size), {
  let text = "";
  for (let i = 0; i < size; i += 8192)
    text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(size, i + 8192)));
  try {
    window.localStorage.setItem(UTF8ToString(key), text);
    return 0;
  } catch (e) {
    return e && (e.name === 'QuotaExceededError' || e.code === 22) ? 1 : 2;
  }
});

EM_JS(void, bf_storage_move, (const char* from, const char* to), {
  try {
    const storage = window.localStorage;
    const text = storage.getItem(UTF8ToString(from));
    if (text !== null) storage.setItem(UTF8ToString(to), text);
    storage.removeItem(UTF8ToString(from));
  } catch (e) {
  }
});

EM_JS(void, bf_console_warn, (const char* line), {
  console.warn(UTF8ToString(line));
});
// clang-format on

namespace bf {

BrowserPreferencesStore::BrowserPreferencesStore(std::function<void(std::string_view)> log)
    : log_(std::move(log)) {
  Load();
}

void BrowserPreferencesStore::Load() {
  const std::string key(kKey);
  const int size = bf_storage_read(key.c_str());
  if (size < 0) return;
  std::string text(static_cast<size_t>(size), '\0');
  if (size > 0) bf_storage_take(text.data());
  DecodedPrefs decoded = DecodePrefsText(text);
  if (!decoded.problem.empty()) {
    // Kept aside under a key of its own, as the desktop keeps a damaged file beside it.
    const std::string aside = key + ".damaged-" + std::to_string(std::time(nullptr));
    bf_storage_move(key.c_str(), aside.c_str());
    if (log_)
      log_("Preferences in the browser's storage were damaged (" + decoded.problem +
           "); kept them as " + aside + " and started from defaults");
    return;
  }
  MutableValues() = std::move(decoded.values);
}

bool BrowserPreferencesStore::Persist(const std::map<std::string, PrefValue, std::less<>>& values) {
  const std::string key(kKey);
  const std::string text = EncodePrefsText(values);
  switch (bf_storage_write(key.c_str(), text.data(), static_cast<int>(text.size()))) {
    case 0:
      return true;
    case 1:
      Complain("Could not save preferences: the browser's storage is full; play goes on");
      return false;
    default:
      Complain("Could not save preferences: the browser refuses storage; play goes on");
      return false;
  }
}

void BrowserPreferencesStore::Complain(const std::string& line) {
  if (complained_) return;
  complained_ = true;
  bf_console_warn(line.c_str());
  if (log_) log_(line);
}

}  // namespace bf
