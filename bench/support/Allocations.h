#pragma once
// Heap allocations made by this benchmark program so far. Every benchmark
// program links Allocations.cpp, which replaces the global operator new to
// count them, so a benchmark can report allocations per frame.

long heapAllocations();
