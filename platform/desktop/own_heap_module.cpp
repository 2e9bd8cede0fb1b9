// The window module's code is ours in the own heap's count (platform/memory/own_heap.h). It is
// added as the module loads, before the module's own static objects are made.
#include "platform/memory/own_heap.h"

namespace {

[[gnu::constructor(101)]] void CountTheModuleAsOurs() {
  bf::OwnHeap::AddCodeContaining(reinterpret_cast<const void*>(&CountTheModuleAsOurs));
}

}  // namespace
