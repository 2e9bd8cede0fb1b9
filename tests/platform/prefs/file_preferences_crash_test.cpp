#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/file_preferences_store.h"
#include "platform/prefs/memory_preferences_store.h"
#include "tests/platform/prefs/prefs_test_files.h"

namespace bf {
namespace {

// Every key of one save carries the same generation, so a mix of two saves is visible. The long
// text makes each save span several disk pages.
void WriteGeneration(PreferencesStore& store, int generation) {
  store.SetInt("CurrentChallenge", generation);
  store.SetFloat("Money", static_cast<float>(generation) + 0.5f);
  std::string hats;
  for (int i = 0; i < 2000; ++i)
    hats += std::to_string(generation) + ",";
  store.SetString("ShopHats", hats);
}

// Runs in the forked child until it is killed: saves one generation after another.
[[noreturn]] void SaveGenerationsForever(const std::filesystem::path& dir, int readyFd) {
  FilePreferencesStore store(dir, {});
  int generation = store.GetInt("CurrentChallenge");
  if (::write(readyFd, "r", 1) != 1) ::_exit(2);
  for (;;) {
    WriteGeneration(store, ++generation);
    if (!store.Save()) ::_exit(3);
  }
}

TEST(FilePreferencesCrashTest, AKilledSaveLeavesOneWholeGeneration) {
  ScratchDir dir;
  std::mt19937 random(20240611u);
  std::uniform_int_distribution<long> delayMicros(0, 8000);
  int lastGeneration = 0;

  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      SaveGenerationsForever(dir.Path(), ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(started);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped by itself with status " << status;

    std::vector<std::string> logLines;
    FilePreferencesStore store(dir.Path(),
                               [&](std::string_view line) { logLines.emplace_back(line); });
    ASSERT_TRUE(logLines.empty()) << logLines[0];
    const int generation = store.GetInt("CurrentChallenge");
    ASSERT_GE(generation, lastGeneration);
    lastGeneration = generation;
    if (generation == 0) {
      EXPECT_TRUE(store.Values().empty());
      continue;
    }
    MemoryPreferencesStore expected;
    WriteGeneration(expected, generation);
    EXPECT_EQ(store.Values(), expected.Values());
  }
  EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
  // Guards the test itself: with no save ever finished it would prove nothing.
  EXPECT_GT(lastGeneration, 0);
}

// Two instances of the game on one data directory each save through a temporary file of their
// own: neither renames the other's half-written file away, so every save of both works.
TEST(FilePreferencesCrashTest, TwoInstancesOnOneDirectoryNeverSpoilEachOthersSaves) {
  ScratchDir dir;
  std::vector<pid_t> children;
  for (int instance = 0; instance < 2; ++instance) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FilePreferencesStore store(dir.Path(), {});
      for (int generation = 1; generation <= 300; ++generation) {
        WriteGeneration(store, generation);
        if (!store.Save()) ::_exit(3);
      }
      ::_exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed: " << status;
  }
  std::vector<std::string> logLines;
  FilePreferencesStore store(dir.Path(),
                             [&](std::string_view line) { logLines.emplace_back(line); });
  EXPECT_TRUE(logLines.empty());
  EXPECT_EQ(store.GetInt("CurrentChallenge"), 300);
}

// A save killed half-way leaves its temporary file; the next start removes it once the process
// that wrote it is gone, and leaves a live one's alone.
TEST(FilePreferencesCrashTest, TemporaryFilesOfProcessesThatAreGoneAreRemoved) {
  ScratchDir dir;
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::filesystem::path stale = dir.Path() / ("prefs.txt.tmp-" + std::to_string(gone) + "-0");
  const std::filesystem::path live =
      dir.Path() / ("prefs.txt.tmp-" + std::to_string(::getppid()) + "-0");
  WriteFileText(stale, "half a save");
  WriteFileText(live, "a save under way");
  FilePreferencesStore store(dir.Path(), {});
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(live));
}

}  // namespace
}  // namespace bf
