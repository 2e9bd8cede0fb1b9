#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/prefs/preferences_store.h"

namespace bf {

// The page's store: the same text as the desktop's file, kept in the browser's local storage
// under one key. A write there is done when the call returns (the next load of the page, a
// reload or a new tab, reads it) without waiting on anything asynchronous. Storage that is full
// or refused (a private window, storage turned off) is said once on the console and in the
// log; play goes on with the values in memory, and each later save tries again.
class BrowserPreferencesStore : public PreferencesStore {
 public:
  static constexpr std::string_view kKey = "brackenfall.prefs";

  explicit BrowserPreferencesStore(std::function<void(std::string_view)> log);

 protected:
  bool Persist(const std::map<std::string, PrefValue, std::less<>>& values) override;

 private:
  void Load();
  void Complain(const std::string& line);

  std::function<void(std::string_view)> log_;
  bool complained_ = false;
};

}  // namespace bf
