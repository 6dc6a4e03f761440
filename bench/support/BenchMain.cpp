// The main of the benchmark programs: the types of the modules they link,
// then the benchmarks.

#include "main/LinkedTypes.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    registerLinkedTypes();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
