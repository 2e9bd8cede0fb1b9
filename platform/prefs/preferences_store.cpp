/*
 * Holds the typed values in a map and tracks whether they differ from what was last saved. The
 * setters go through Write, which stores the value, marks the store changed when needed and tells
 * the listener; Save hands the whole map to Persist only when something changed.
 */
#include "platform/prefs/preferences_store.h"

namespace bf {

namespace {
// Null both for an absent key and for one stored as another kind, so the getters need only one
// check.
template <class T>
const T* Find(const std::map<std::string, PrefValue, std::less<>>& values, std::string_view key) {
  auto it = values.find(key);
  if (it == values.end()) return nullptr;
  return std::get_if<T>(&it->second);
}
}  // namespace

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
  const int* v = Find<int>(values_, key);
  return v ? *v : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = Find<float>(values_, key);
  return v ? *v : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = Find<std::string>(values_, key);
  return v ? *v : std::string(defaultValue);
}

void PreferencesStore::SetInt(std::string_view key, int value) {
  Write(key, value);
}
void PreferencesStore::SetFloat(std::string_view key, float value) {
  Write(key, value);
}
void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  Write(key, std::string(value));
}

// The comparison covers the kind as well as the value: int 3 over float 3.0 counts as a change,
// int 3 over int 3 does not. The listener hears of both.
void PreferencesStore::Write(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
    dirty_ = true;
  } else if (it->second != value) {
    it->second = std::move(value);
    dirty_ = true;
  }
  if (onWrite) onWrite(key, it->second);
}

bool PreferencesStore::Save() {
  if (!dirty_) return true;
  // The changed mark is cleared only after Persist succeeds, so a failed save is tried again.
  if (!Persist(values_)) return false;
  dirty_ = false;
  return true;
}

}  // namespace bf
