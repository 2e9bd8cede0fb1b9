// The replaced operator new that counts our own heap (own_heap.h). Every block carries a
// header with its size and whether it was ours, so that its delete, wherever it happens,
// takes back what its new counted.
#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/memory/own_heap.h"

namespace {

struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) Header {
  size_t size;
  bool ours;
};
static_assert(sizeof(Header) == __STDCPP_DEFAULT_NEW_ALIGNMENT__);

[[gnu::always_inline]] inline void* Allocate(size_t size, const void* returnAddress) {
  if (size > SIZE_MAX - sizeof(Header)) return nullptr;
  for (;;) {
    if (void* block = std::malloc(sizeof(Header) + size)) {
      auto* header = static_cast<Header*>(block);
      header->size = size;
      header->ours = bf::OwnHeap::IsOwnCaller(returnAddress);
      if (header->ours) bf::OwnHeap::Allocated(size);
      return header + 1;
    }
    std::new_handler handler = std::get_new_handler();
    if (!handler) return nullptr;
    handler();
  }
}

void Free(void* memory) noexcept {
  if (!memory) return;
  Header* header = static_cast<Header*>(memory) - 1;
  if (header->ours) bf::OwnHeap::Freed(header->size);
  std::free(header);
}

// Before the game's own static objects are made, so that they count.
[[gnu::constructor(101)]] void StartCounting() {
  bf::OwnHeap::Start(reinterpret_cast<const void*>(&StartCounting));
}

}  // namespace

[[gnu::noinline]] void* operator new(size_t size) {
  if (void* memory = Allocate(size, __builtin_return_address(0))) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](size_t size) {
  if (void* memory = Allocate(size, __builtin_return_address(0))) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, __builtin_return_address(0));
}
[[gnu::noinline]] void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, __builtin_return_address(0));
}
void operator delete(void* memory) noexcept {
  Free(memory);
}
void operator delete[](void* memory) noexcept {
  Free(memory);
}
void operator delete(void* memory, size_t) noexcept {
  Free(memory);
}
void operator delete[](void* memory, size_t) noexcept {
  Free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  Free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  Free(memory);
}
