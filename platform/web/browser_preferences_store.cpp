#include "platform/web/browser_preferences_store.h"

#include <emscripten/emscripten.h>

#include <ctime>
#include <string>

#include "platform/prefs/prefs_text_format.h"

// The text is stored a byte a character, so any byte string comes back as it went in. The page
// (index.html) opened the database as Module.bfStorage and read the key into
// Module.bfStoredText before the game started; Module.bfPendingSaves holds the transactions
// the frame loop waits for.
// clang-format off
// The stored text's length, or -1 when there is none; bf_storage_take copies it out.
EM_JS(int, bf_storage_read, (), {
  const text = Module['bfStoredText'];
  return typeof text === 'string' ? text.length : -1;
});

EM_JS(void, bf_storage_take, (char* out), {
  const text = Module['bfStoredText'];
  for (let i = 0; i < text.length; ++i) HEAPU8[out + i] = text.charCodeAt(i) & 255;
  Module['bfStoredText'] = null;
});

// Starts the transaction that stores the text under the key: 0 when it was started, 2 when the
// page has no storage. A failure that comes later is kept in Module.bfSaveFailure (1 full,
// 2 refused).
EM_JS(int, bf_storage_write, (const char* key, const char* bytes, int size), {
  const storage = Module['bfStorage'];
  if (!storage) return 2;
  let text = "";
  for (let i = 0; i < size; i += 8192)
    text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(size, i + 8192)));
  const failed = (error) => {
    Module['bfSaveFailure'] = error && error.name === 'QuotaExceededError' ? 1 : 2;
  };
  try {
    const transaction = storage.transaction('prefs', 'readwrite', {durability: 'strict'});
    transaction.objectStore('prefs').put(text, UTF8ToString(key));
    Module['bfPendingSaves'].push(new Promise((resolve) => {
      transaction.oncomplete = () => resolve();
      transaction.onabort = () => { failed(transaction.error); resolve(); };
      transaction.onerror = () => { failed(transaction.error); resolve(); };
    }));
    return 0;
  } catch (e) {
    failed(e);
    return Module['bfSaveFailure'];
  }
});

// The failure the page's storage reported since the last call, 0 for none.
EM_JS(int, bf_storage_failure, (), {
  const failure = Module['bfSaveFailure'] || 0;
  Module['bfSaveFailure'] = 0;
  return failure;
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
  const int size = bf_storage_read();
  if (size < 0) return;
  std::string text(static_cast<size_t>(size), '\0');
  bf_storage_take(text.data());
  DecodedPrefs decoded = DecodePrefsText(text);
  if (!decoded.problem.empty()) {
    // Kept aside under a key of its own, as the desktop keeps a damaged file beside it.
    const std::string aside = std::string(kKey) + ".damaged-" + std::to_string(std::time(nullptr));
    bf_storage_write(aside.c_str(), text.data(), static_cast<int>(text.size()));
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
  return !Failed(bf_storage_write(key.c_str(), text.data(), static_cast<int>(text.size())));
}

void BrowserPreferencesStore::NoticeFailedSaves() {
  if (Failed(bf_storage_failure())) MarkUnsaved();
}

bool BrowserPreferencesStore::Failed(int kind) {
  if (kind == 0) return false;
  if (complained_) return true;
  complained_ = true;
  const std::string line =
      kind == 1 ? "Could not save preferences: the browser's storage is full; play goes on"
                : "Could not save preferences: the browser refuses storage; play goes on";
  bf_console_warn(line.c_str());
  if (log_) log_(line);
  return true;
}

}  // namespace bf
