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

}  // namespace
}  // namespace bf
