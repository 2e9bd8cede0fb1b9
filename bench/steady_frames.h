#pragma once

#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "platform/core/engine.h"

namespace bf {

// Runs one 60 fps frame of `engine` per benchmark iteration and reports the heap
// allocations per frame ("allocs_per_frame"), which a steady frame keeps at zero.
inline void RunSteadyFrames(benchmark::State& state, Engine& engine) {
  long frames = 0;
  long before = AllocationCount();
  for (auto _ : state) {
    engine.Frame(1.0 / 60.0);
    ++frames;
  }
  long allocations = AllocationCount() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}

}  // namespace bf
