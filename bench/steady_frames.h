#pragma once

#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "platform/runtime/runtime.h"

namespace bf {

// Runs one 60 fps frame of `runtime` per benchmark iteration and reports the heap
// allocations per frame ("allocs_per_frame"), which a steady frame keeps at zero.
inline void RunSteadyFrames(benchmark::State& state, Runtime& runtime) {
  long frames = 0;
  long before = AllocationCount();
  for (auto _ : state) {
    runtime.Frame(1.0 / 60.0);
    ++frames;
  }
  long allocations = AllocationCount() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}

}  // namespace bf
