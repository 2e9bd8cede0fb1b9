#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/prefs/preferences_store.h"

namespace bf {

// The preferences store on this machine: one text file in the data directory, read once at
// construction and replaced atomically on every save, so a crash mid-save leaves either the old
// or the new values. A file that was read and found damaged is kept aside for a later look and
// the game starts from defaults rather than refusing to start; one that cannot be read (no
// permission, an I/O error, not a regular file, past kLargestFileBytes) is left alone and never
// saved over.
class FilePreferencesStore : public PreferencesStore {
 public:
  static constexpr std::string_view kFileName = "prefs.txt";
  // A save writes "prefs.txt.tmp-PID-N" first, then renames it.
  static constexpr std::string_view kTempPrefix = "prefs.txt.tmp-";
  // Far past what play can store.
  static constexpr std::size_t kLargestFileBytes = std::size_t{1} << 20;

  FilePreferencesStore(std::filesystem::path dataDir, std::function<void(std::string_view)> log);

 protected:
  bool Persist(const std::map<std::string, PrefValue, std::less<>>& values) override;

 private:
  static std::string TempName();
  void Load();
  void RemoveStaleTemporaries();
  void KeepAside(const std::string& what);
  bool FailSave(std::string_view step, const std::string& reason);
  void Log(const std::string& line) const;

  std::filesystem::path dir_;
  std::filesystem::path file_;
  std::filesystem::path temp_;
  std::function<void(std::string_view)> log_;
  bool failureLogged_ = false;
  // The file could not be read: saves leave it alone.
  bool untouchable_ = false;
};

}  // namespace bf
