/*
 * Decides which heap allocations belong to the program's own code and keeps a running total and a
 * peak of them. Start fills two sets of code address ranges, own code and libstdc++, from the
 * program headers of the loaded files. IsOwnCaller then checks a return address against them and
 * unwinds the stack only when the direct caller is in libstdc++. The counters are separate relaxed
 * atomics, so figures read together need not belong to the same instant.
 */
#include "platform/memory/own_heap.h"

#include <link.h>
#include <unwind.h>

#include <atomic>
#include <cstring>

namespace bf {

namespace {

// The address range of a file's executable code.
struct CodeRange {
  uintptr_t begin = 0;
  uintptr_t end = 0;
};

// Ranges are only ever added (the program's at start, the window module's when it loads) and
// read on every allocation, so they sit in fixed arrays published by their counts.
constexpr size_t kMaxRanges = 16;
struct RangeSet {
  CodeRange ranges[kMaxRanges];
  std::atomic<size_t> count{0};

  // A range that starts where a stored one does adds nothing, so a file may be registered twice;
  // once kMaxRanges are held, further ones are ignored.
  void Add(CodeRange range) {
    size_t n = count.load(std::memory_order_relaxed);
    for (size_t i = 0; i < n; ++i)
      if (ranges[i].begin == range.begin) return;
    if (n == kMaxRanges) return;
    ranges[n] = range;
    // The release store follows the write of the range and pairs with the acquire load in
    // Contains, so a reader that sees the new count also sees the whole entry.
    count.store(n + 1, std::memory_order_release);
  }
  bool Contains(uintptr_t address) const {
    size_t n = count.load(std::memory_order_acquire);
    for (size_t i = 0; i < n; ++i)
      if (address >= ranges[i].begin && address < ranges[i].end) return true;
    return false;
  }
};

// Constant initialization matters: Start can run before ordinary static constructors, and no later
// initializer may wipe what it stored.
constinit RangeSet gOurs;
constinit RangeSet gStandardLibrary;
constinit std::atomic<bool> gCounted{false};
constinit std::atomic<size_t> gLive{0};
constinit std::atomic<size_t> gPeak{0};

// The executable segments of every loaded file that `wanted` picks.
template <typename Wanted>
void AddCode(RangeSet& set, Wanted wanted) {
  struct Search {
    RangeSet* set;
    Wanted* wanted;
  } search{&set, &wanted};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& s = *static_cast<Search*>(data);
        if (!(*s.wanted)(*info)) return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
          uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
          s.set->Add({begin, begin + segment.p_memsz});
        }
        return 0;
      },
      &search);
}

// Looks at every loaded segment, not just executable ones, so a variable's address identifies its
// file as well as a function's.
bool Holds(const dl_phdr_info& info, uintptr_t address) {
  for (int i = 0; i < info.dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info.dlpi_phdr[i];
    uintptr_t begin = info.dlpi_addr + segment.p_vaddr;
    if (segment.p_type == PT_LOAD && address >= begin && address < begin + segment.p_memsz)
      return true;
  }
  return false;
}

// Walks the stack past the standard library's frames: the first frame after them decides.
struct CallerSearch {
  bool inStandardLibrary = false;
  bool ours = false;
  int frames = 0;
};

_Unwind_Reason_Code VisitFrame(_Unwind_Context* context, void* data) {
  auto& search = *static_cast<CallerSearch*>(data);
  // A return address; the call is the byte before it.
  uintptr_t address = _Unwind_GetIP(context) - 1;
  if (gStandardLibrary.Contains(address)) {
    // Frames before the first library frame belong to the allocation path itself, so they must not
    // decide.
    search.inStandardLibrary = true;
  } else if (search.inStandardLibrary) {
    search.ours = gOurs.Contains(address);
    return _URC_END_OF_STACK;
  }
  // The walk gives up at the 32nd frame, leaving `ours` false.
  return ++search.frames < 32 ? _URC_NO_REASON : _URC_END_OF_STACK;
}

}  // namespace

bool OwnHeap::Counted() {
  return gCounted.load(std::memory_order_relaxed);
}

size_t OwnHeap::LiveBytes() {
  return gLive.load(std::memory_order_relaxed);
}

size_t OwnHeap::PeakBytes() {
  return gPeak.load(std::memory_order_relaxed);
}

void OwnHeap::AddCodeContaining(const void* address) {
  auto at = reinterpret_cast<uintptr_t>(address);
  AddCode(gOurs, [at](const dl_phdr_info& info) { return Holds(info, at); });
}

void OwnHeap::Start(const void* address) {
  AddCodeContaining(address);
  AddCode(gStandardLibrary, [](const dl_phdr_info& info) {
    return info.dlpi_name && std::strstr(info.dlpi_name, "/libstdc++.so") != nullptr;
  });
  gCounted.store(true, std::memory_order_relaxed);
}

bool OwnHeap::IsOwnCaller(const void* returnAddress) {
  uintptr_t address = reinterpret_cast<uintptr_t>(returnAddress) - 1;
  if (gOurs.Contains(address)) return true;
  if (!gStandardLibrary.Contains(address)) return false;
  CallerSearch search;
  _Unwind_Backtrace(VisitFrame, &search);
  return search.ours;
}

void OwnHeap::Allocated(size_t bytes) {
  size_t live = gLive.fetch_add(bytes, std::memory_order_relaxed) + bytes;
  size_t peak = gPeak.load(std::memory_order_relaxed);
  // A failed exchange reloads peak: raising 120 to 150 ends without a store if another thread has
  // meanwhile set 160.
  while (live > peak && !gPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
}

void OwnHeap::Freed(size_t bytes) {
  gLive.fetch_sub(bytes, std::memory_order_relaxed);
}

}  // namespace bf
