#pragma once
// Heap allocations made by this benchmark program so far. Every benchmark
// program links Allocations.cpp, which replaces the global operator new and
// the C allocator (malloc, calloc, realloc) to count them, so a benchmark
// can report allocations per frame. Libraries that never call operator new
// (Bullet, SQLite, fmt's C buffers) show in the C count only.

#include <cstddef>
#include <ostream>

long heapAllocations();  // operator new calls
long mallocCalls();      // malloc, calloc, realloc and aligned calls; operator new's included

// Trace mode: while on, every allocation also records its call stack (the
// first kTracedAllocations of them). printAllocationSources groups the
// recorded stacks by their innermost frames outside the allocator and the
// standard library, and prints the most frequent first.
void traceAllocations(bool on);
void clearAllocationTrace();
void printAllocationSources(std::ostream& out, size_t top = 12);
