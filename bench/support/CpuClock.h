#pragma once
// Milliseconds of CPU time the calling thread has used. On a shared machine
// it leaves out the time spent waiting for a core, which wall time does not.

#include <ctime>

inline double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}
