#pragma once

#include <cstddef>
#include <cstdint>

namespace bf {

// The heap our own code holds: what the code of this program and of the modules it registers
// (the window module) allocates with operator new, including what the standard library's
// compiled code (a line read into a string, a path split) allocates on its behalf and what Bullet
// allocates through the allocator hook that hands it our operator new. Other libraries'
// allocations (the GL driver's compiler, the window system's) and plain malloc are not counted.
//
// The counting itself is done by a replaced operator new (own_heap_counter.cpp), linked only
// into programs that open a window and left out of the sanitizer builds, whose allocator it
// would hide; without it Counted() is false and the figures stay 0.
class OwnHeap {
 public:
  static bool Counted();
  // Bytes our code has asked for and not yet freed, and the most it has held at once.
  static size_t LiveBytes();
  static size_t PeakBytes();

  // Counts the code of the loaded file (executable or shared object) that holds `address` as
  // ours. Call it from the file's own start-up, before it allocates much.
  static void AddCodeContaining(const void* address);

  // The counter's side.
  // Starts counting, with the file that holds `address` (the program) as ours.
  static void Start(const void* address);
  // Whether an allocation whose call returns to `returnAddress` is ours. Out-of-line standard
  // library code is looked through to its first caller outside it.
  static bool IsOwnCaller(const void* returnAddress);
  static void Allocated(size_t bytes);
  static void Freed(size_t bytes);
};

}  // namespace bf
