#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace bf {

// A stored value keeps its kind: reading a key with another kind yields the default.
using PrefValue = std::variant<int, float, std::string>;

// The flat store of named values the game keeps between launches. Values live in memory;
// the concrete store decides how they reach a medium (Persist). The engine asks for a save at
// the end of any frame that changed the store, and on pause and quit.
class PreferencesStore {
 public:
  virtual ~PreferencesStore() = default;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasUnsavedChanges() const { return dirty_; }
  // Writes the values out if anything changed since the last save. False on failure (logged by
  // the concrete store); the values stay in memory and the next save tries again.
  bool Save();

  const std::map<std::string, PrefValue, std::less<>>& Values() const { return values_; }

  // Told of every write (the trace records it).
  std::function<void(std::string_view key, const PrefValue& value)> onWrite;

 protected:
  virtual bool Persist(const std::map<std::string, PrefValue, std::less<>>& values) = 0;
  // For loading: fills the map without marking it changed.
  std::map<std::string, PrefValue, std::less<>>& MutableValues() { return values_; }
  // A save that was taken on turned out to have failed: the next save writes again.
  void MarkUnsaved() { dirty_ = true; }

 private:
  void Write(std::string_view key, PrefValue value);

  std::map<std::string, PrefValue, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace bf
