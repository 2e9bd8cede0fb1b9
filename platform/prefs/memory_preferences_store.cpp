/*
 * Counts each accepted save and refuses it while failure is switched on; the values themselves go
 * nowhere.
 */
#include "platform/prefs/memory_preferences_store.h"

namespace bf {

bool MemoryPreferencesStore::Persist(const std::map<std::string, PrefValue, std::less<>>&) {
  if (failSaves_) return false;
  ++saveCount_;
  return true;
}

}  // namespace bf
