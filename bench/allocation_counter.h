#pragma once

#include <benchmark/benchmark.h>

#include <functional>

// Heap allocations made by the whole benchmark program so far: the program replaces the
// global allocation functions to count them.
long AllocationCount();

// Runs one frame per iteration and reports the heap allocations per frame as the counter
// "allocs_per_frame" (a steady frame should make none).
void RunSteadyFrames(benchmark::State& state, const std::function<void()>& frame);
