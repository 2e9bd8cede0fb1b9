#include "platform/memory/own_heap.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/memory/foreign_library.h"

namespace bf {
namespace {

constexpr size_t kBytes = 1 << 20;

// Kept where the compiler must assume they are read, so no allocation is left out.
void* volatile gKept;
std::string gText;

// Runs `make`, which allocates and returns how to free it; the live figure's move across each.
struct Moves {
  long byAllocating;
  long byFreeing;
};
Moves MovesOf(const std::function<std::function<void()>()>& make) {
  size_t before = OwnHeap::LiveBytes();
  std::function<void()> free = make();
  size_t allocated = OwnHeap::LiveBytes();
  free();
  return {static_cast<long>(allocated - before),
          static_cast<long>(OwnHeap::LiveBytes()) - static_cast<long>(allocated)};
}

TEST(OwnHeapTest, CountsWhatOurCodeAllocatesAndNotWhatAnotherLibraryDoes) {
  ASSERT_TRUE(OwnHeap::Counted());
  struct Case {
    const char* what;
    std::function<std::function<void()>()> make;
    long moves;       // by its size, or not at all
    long growth = 0;  // what a string grown by doubling may hold beyond it
  };
  const long size = kBytes;
  std::istringstream in(std::string(kBytes, 'x'));
  std::vector<Case> cases = {
      {"operator new in our code",
       [] {
         gKept = ::operator new(kBytes);
         return [] { ::operator delete(gKept); };
       },
       size},
      {"an array",
       [] {
         gKept = new char[kBytes];
         return [] { delete[] static_cast<char*>(gKept); };
       },
       size},
      {"a vector",
       [] {
         auto* v = new std::vector<char>(kBytes);
         gKept = v;
         return [v] { delete v; };
       },
       size + static_cast<long>(sizeof(std::vector<char>))},
      {"a string grown in our code",
       [] {
         gText.append(kBytes - 1, 'x');
         return [] { std::string().swap(gText); };
       },
       size},
      // The line is read into the string by the standard library's compiled code, on our
      // behalf.
      {"a string filled by the standard library",
       [&in] {
         std::getline(in, gText);
         return [] { std::string().swap(gText); };
       },
       size, size},
      {"on a thread of ours",
       [] {
         std::thread([] { gKept = ::operator new(kBytes); }).join();
         return [] { ::operator delete(gKept); };
       },
       size},
      {"our block freed by another library",
       [] {
         gKept = ::operator new(kBytes);
         return [] { foreign::Free(gKept); };
       },
       size},
      {"operator new in another library",
       [] {
         gKept = foreign::Allocate(kBytes);
         return [] { ::operator delete(gKept); };
       },
       0},
      {"a string grown in another library",
       [] {
         gText = foreign::GrownString(kBytes - 1);
         return [] { std::string().swap(gText); };
       },
       0},
  };
  for (const Case& c : cases) {
    Moves moves = MovesOf(c.make);
    EXPECT_GE(moves.byAllocating, c.moves) << c.what;
    EXPECT_LE(moves.byAllocating, c.moves + c.growth) << c.what;
    EXPECT_EQ(moves.byFreeing, -moves.byAllocating) << c.what;
  }
}

TEST(OwnHeapTest, ThePeakIsTheMostHeldAtOnce) {
  size_t before = OwnHeap::LiveBytes();
  auto first = std::make_unique<char[]>(kBytes);
  auto second = std::make_unique<char[]>(kBytes);
  gKept = first.get();
  gKept = second.get();
  EXPECT_GE(OwnHeap::PeakBytes(), before + 2 * kBytes);
  first.reset();
  second.reset();
  size_t peak = OwnHeap::PeakBytes();
  auto third = std::make_unique<char[]>(kBytes);
  gKept = third.get();
  EXPECT_EQ(OwnHeap::PeakBytes(), peak);
  EXPECT_LE(OwnHeap::LiveBytes(), OwnHeap::PeakBytes());
}

// As the window module does when it loads. In a process of its own, since a library once
// added stays ours.
TEST(OwnHeapTest, ALibraryAddedAsOursCountsFromThenOn) {
  auto check = [] {
    gKept = foreign::Allocate(kBytes);
    OwnHeap::AddCodeContaining(foreign::CodeAddress());
    size_t before = OwnHeap::LiveBytes();
    ::operator delete(gKept);  // counted as it was made: not ours
    if (OwnHeap::LiveBytes() != before) return "a block made before counted as it was freed";
    gKept = foreign::Allocate(kBytes);
    if (OwnHeap::LiveBytes() != before + kBytes) return "its operator new not counted";
    gText = foreign::GrownString(kBytes - 1);
    if (OwnHeap::LiveBytes() != before + 2 * kBytes) return "its string not counted";
    foreign::Free(gKept);
    std::string().swap(gText);
    if (OwnHeap::LiveBytes() != before) return "not given back";
    return "ok";
  };
  EXPECT_EXIT(
      {
        std::fputs(check(), stderr);
        std::fflush(stderr);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "^ok$");
}

}  // namespace
}  // namespace bf
