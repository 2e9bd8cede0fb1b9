#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/prefs/preferences_store.h"

namespace bf {

// The page's store: the same text as the desktop's file, kept in the browser's IndexedDB under
// one key, written in transactions of strict durability (committed only once on disk; a
// killed browser keeps them, which local storage, flushed seconds later, does not).
//
// The page reads the stored text before the game starts (index.html). A save starts its
// transaction at once, and the page's frame loop waits for every save to be on disk before it
// runs the next frame, so nothing the game does after a save comes before the save is durable.
// Storage that is full or refused (a private window, storage turned off) is said once on the
// console and in the log; play goes on with the values in memory, and each later save tries
// again.
class BrowserPreferencesStore : public PreferencesStore {
 public:
  static constexpr std::string_view kKey = "brackenfall.prefs";

  explicit BrowserPreferencesStore(std::function<void(std::string_view)> log);

  // Learns of saves that failed after they were started (call once a frame): their values are
  // written again by the next save.
  void NoticeFailedSaves();

 protected:
  bool Persist(const std::map<std::string, PrefValue, std::less<>>& values) override;

 private:
  void Load();
  // Says a failure of the kind the page's storage reported (1 full, 2 refused); true when
  // there was one.
  bool Failed(int kind);

  std::function<void(std::string_view)> log_;
  bool complained_ = false;
};

}  // namespace bf
