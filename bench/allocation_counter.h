#pragma once

// Heap allocations made by the whole benchmark program so far: the program replaces the
// global allocation functions to count them.
long AllocationCount();
