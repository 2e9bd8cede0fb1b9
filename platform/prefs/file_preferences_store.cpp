#include "platform/prefs/file_preferences_store.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "platform/prefs/prefs_text_format.h"
#include "platform/text/text_file.h"

namespace bf {

namespace {

// Renames `from` to `to` unless `to` exists (EEXIST then). Where the kernel cannot do it in one
// step (the browser's file system), the check and the rename are two: only one process ever
// writes there.
int RenameNoReplace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
  if (::access(to, F_OK) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from, to);
#endif
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

FilePreferencesStore::FilePreferencesStore(std::filesystem::path dataDir,
                                           std::function<void(std::string_view)> log)
    : dir_(std::move(dataDir)),
      file_(dir_ / kFileName),
      temp_(dir_ / TempName()),
      log_(std::move(log)) {
  Load();
  RemoveStaleTemporaries();
}

std::string FilePreferencesStore::TempName() {
  // Its own for every store: two instances on one directory must never write into each
  // other's temporary file.
  static std::atomic<int> opened{0};
  return std::string(kTempPrefix) + std::to_string(::getpid()) + "-" + std::to_string(opened++);
}

void FilePreferencesStore::RemoveStaleTemporaries() {
  // A save killed half-way leaves its temporary file behind; once its process is gone it is
  // nobody's.
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(dir_, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kTempPrefix)) continue;
    const char* digits = name.c_str() + kTempPrefix.size();
    pid_t pid = 0;
    auto [end, parseError] = std::from_chars(digits, name.c_str() + name.size(), pid);
    if (parseError != std::errc() || *end != '-' || pid <= 0) continue;
    if (::kill(pid, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
  }
}

void FilePreferencesStore::Load() {
  std::string text;
  const int err = ReadWholeFile(file_.string(), text, kLargestFileBytes);
  // No file (or not even a directory) is a first launch, not a fault.
  if (err == ENOENT || err == ENOTDIR) return;
  if (err != 0) {
    // Unread, it may hold good progress (a permission to mend, a disk that comes back): it
    // stays as it is and nothing is saved over it.
    untouchable_ = true;
    Log("Preferences file " + file_.string() + " cannot be used (" +
        ErrorText(err, kLargestFileBytes) + "); playing from defaults without saving over it");
    return;
  }
  DecodedPrefs decoded = DecodePrefsText(text);
  if (!decoded.problem.empty()) {
    KeepAside("was damaged (" + decoded.problem + ")");
    return;
  }
  MutableValues() = std::move(decoded.values);
}

void FilePreferencesStore::KeepAside(const std::string& what) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  const std::string stem = file_.string() + ".damaged-" + std::to_string(seconds);
  // Earlier damaged copies stay untouched: a second one in the same second gets a suffix.
  constexpr int kMaxAttempts = 100;
  int err = 0;
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    const std::string name = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
    if (RenameNoReplace(file_.c_str(), name.c_str()) == 0) {
      Log("Preferences file " + what + "; kept it as " + name + " and started from defaults");
      return;
    }
    err = errno;
    if (err != EEXIST) break;
  }
  Log("Preferences file " + what + " and could not be kept aside (" + ErrorText(err) +
      "); started from defaults");
}

bool FilePreferencesStore::Persist(const std::map<std::string, PrefValue, std::less<>>& values) {
  if (untouchable_) return false;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) return FailSave("creating the data directory", ec.message());

  const std::string text = EncodePrefsText(values);
  const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return FailSave("creating the temporary file", ErrorText(errno));
  // The data must be on disk before the rename makes it the real file.
  bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    err = errno;
  }
  if (!written) {
    ::unlink(temp_.c_str());
    return FailSave("writing the temporary file", ErrorText(err));
  }
  if (::rename(temp_.c_str(), file_.c_str()) != 0) {
    err = errno;
    ::unlink(temp_.c_str());
    return FailSave("replacing the file", ErrorText(err));
  }
  // Without this the rename itself may not survive a power cut.
  const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return FailSave("opening the data directory", ErrorText(errno));
  const bool synced = ::fsync(dirFd) == 0;
  err = errno;
  ::close(dirFd);
  if (!synced) return FailSave("syncing the data directory", ErrorText(err));
  failureLogged_ = false;
  return true;
}

bool FilePreferencesStore::FailSave(std::string_view step, const std::string& reason) {
  // The engine tries again after every frame that changes a value: one line until a save has
  // worked again.
  if (!failureLogged_)
    Log("Could not save preferences to " + file_.string() + ": " + std::string(step) + " failed (" +
        reason + ")");
  failureLogged_ = true;
  return false;
}

void FilePreferencesStore::Log(const std::string& line) const {
  if (log_) log_(line);
}

}  // namespace bf
