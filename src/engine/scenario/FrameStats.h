#pragma once
// FrameStats: for long scenario runs, the wall time of every frame the
// runner runs and the process's resident memory sampled at fixed steps of
// game time. Frame times go into a fixed histogram, so hours of frames cost
// no memory beyond it.

#include "engine/core/Reflect.h"

#include <array>
#include <cstdint>

namespace engine {

class FrameStats {
public:
    explicit FrameStats(double sampleEvery) : sampleEvery_(sampleEvery) {}

    // One frame that took wallSeconds of real time, waitSeconds of them
    // waiting for asset files, and ended at gameTime. The frame's own work
    // (wall minus wait) goes into the figures; the waits are kept apart, as
    // a game playing in real time gives the file worker those frames' time.
    // Returns the memory sample taken after it, or null when none was due.
    Json add(double wallSeconds, double waitSeconds, double gameTime);
    // {"frames": n, "mean_ms": ..., "p99_ms": ..., "max_ms": ..., "max_at": game seconds,
    //  "slowest": [[ms, game seconds], ...] (the five slowest, slowest first),
    //  "load_wait": {"frames": n, "total_ms": ..., "max_ms": ..., "max_at": game seconds}}
    Json summary() const;
    // {"t": game seconds, "vmrss_kb": n}
    static Json memorySample(double gameTime);
    // VmRSS of this process from /proc/self/status; -1 when it cannot be read.
    static long residentKb();

private:
    static constexpr double kBinMs = 0.01;  // histogram resolution
    static constexpr size_t kBins = 20000;  // up to 200 ms; slower frames count in the last bin

    double sampleEvery_;    // game seconds between memory samples
    double nextSample_ = 0;  // game time of the next one
    long frames_ = 0;
    double totalMs_ = 0, maxMs_ = 0, maxAt_ = 0;
    std::array<uint32_t, kBins> bins_{};
    struct Slow {
        double ms = -1, at = 0;
    };
    std::array<Slow, 5> slowest_{};  // slowest first
    long waitFrames_ = 0;            // frames that waited for files
    double waitTotalMs_ = 0, waitMaxMs_ = 0, waitMaxAt_ = 0;
};

}  // namespace engine
