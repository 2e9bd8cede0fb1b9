#pragma once

// Heap allocations made so far by this program (the benchmarks replace the global allocation
// functions to count them).
long AllocationCount();
