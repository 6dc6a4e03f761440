#pragma once
// The timed loop of a per-frame benchmark: one frame per iteration, and the
// heap allocations per frame reported as the counter "allocs_per_frame".

#include "support/Allocations.h"

#include <benchmark/benchmark.h>

template <class Frame>
void timeFrames(benchmark::State& state, Frame&& frame) {
    long framesRun = 0;
    const long before = heapAllocations();
    for (auto _ : state) {
        frame();
        ++framesRun;
    }
    state.counters["allocs_per_frame"] = double(heapAllocations() - before) / double(framesRun);
}
