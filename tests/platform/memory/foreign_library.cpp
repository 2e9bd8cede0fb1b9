/*
 * Gives the heap tests allocations, frees and string growth whose calls are made from this
 * library's code, not theirs.
 */
#include "tests/platform/memory/foreign_library.h"

#include <new>

namespace foreign {

void* Allocate(size_t bytes) {
  return ::operator new(bytes);
}

void Free(void* memory) {
  ::operator delete(memory);
}

std::string GrownString(size_t length) {
  std::string text;
  text.append(length, 'x');
  return text;
}

const void* CodeAddress() {
  return reinterpret_cast<const void*>(&CodeAddress);
}

}  // namespace foreign
