#pragma once

#include "platform/prefs/preferences_store.h"

namespace bf {

// Keeps values in memory only. Tests use it to see when the store would have written, and to
// make a write fail.
class MemoryPreferencesStore : public PreferencesStore {
 public:
  int SaveCount() const { return saveCount_; }
  // While failing, a save is refused and the values stay unsaved.
  void FailSaves(bool fail) { failSaves_ = fail; }

 protected:
  bool Persist(const std::map<std::string, PrefValue, std::less<>>& values) override;

 private:
  int saveCount_ = 0;
  bool failSaves_ = false;
};

}  // namespace bf
