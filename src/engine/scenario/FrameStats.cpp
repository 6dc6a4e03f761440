/*
 * Gathers frame times and memory samples in storage of fixed size. Each add splits a frame into
 * work and waiting, updates totals, maxima, slowest list and histogram, then decides whether a
 * memory sample is due. summary reads these figures without changing them.
 */
#include "engine/scenario/FrameStats.h"
#include "engine/data/FieldJson.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace engine {

Json FrameStats::add(double wallSeconds, double waitSeconds, double gameTime) {
    // The wait is held between zero and the frame's wall time, so the work time below does not
    // fall under zero.
    const double waitMs = std::clamp(waitSeconds, 0.0, wallSeconds) * 1000.0;
    if (waitMs > 0) {
        ++waitFrames_;
        waitTotalMs_ += waitMs;
        if (waitMs > waitMaxMs_) {
            waitMaxMs_ = waitMs;
            waitMaxAt_ = gameTime;
        }
    }
    const double ms = wallSeconds * 1000.0 - waitMs;
    ++frames_;
    totalMs_ += ms;
    if (ms > maxMs_) {
        maxMs_ = ms;
        maxAt_ = gameTime;
    }
    // Insertion into a list sorted slowest first: shorter entries move down and the last drops
    // out. Entries start at -1 ms, so early frames fill the list, and a tie stays behind the
    // earlier frame.
    if (ms > slowest_.back().ms) {
        size_t i = slowest_.size() - 1;
        for (; i > 0 && slowest_[i - 1].ms < ms; --i) slowest_[i] = slowest_[i - 1];
        slowest_[i] = {ms, gameTime};
    }
    // A frame of 16.675 ms goes into bin 1667.
    ++bins_[std::min(kBins - 1, size_t(std::max(0.0, ms / kBinMs)))];
    if (sampleEvery_ <= 0 || gameTime + 1e-9 < nextSample_) return nullptr;
    // The next step lies on a multiple of sampleEvery_, not one interval after this frame: with
    // steps of 10, a frame ending at 25.3 sets 30. A frame that jumps several steps gives one
    // sample.
    nextSample_ = (std::floor(gameTime / sampleEvery_ + 1e-9) + 1) * sampleEvery_;
    return memorySample(gameTime);
}

Json FrameStats::summary() const {
    // The 99th percentile: the upper edge of the bin holding the frame that 99 % of frames do not exceed.
    double p99 = 0;
    // Rounded up to a whole frame: of 250 frames, 248 must be covered.
    const long wanted = long(std::ceil(double(frames_) * 0.99));
    long seen = 0;
    for (size_t i = 0; i < kBins && frames_ > 0; ++i) {
        seen += long(bins_[i]);
        if (seen >= wanted) {
            // The last bin has no upper edge: frames past the histogram count at the slowest.
            p99 = i + 1 == kBins ? maxMs_ : std::min(maxMs_, double(i + 1) * kBinMs);
            break;
        }
    }
    auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    Json slow = Json::array();
    // Entries still at -1 were never filled and are left out.
    for (const Slow& f : slowest_)
        if (f.ms >= 0) slow.push_back({round3(f.ms), round3(f.at)});
    return Json{{"slowest", slow},
                {"frames", frames_},
                {"mean_ms", round3(frames_ ? totalMs_ / double(frames_) : 0)},
                {"p99_ms", round3(p99)},
                {"max_ms", round3(maxMs_)},
                {"max_at", round3(maxAt_)},
                {"load_wait", {{"frames", waitFrames_},
                               {"total_ms", round3(waitTotalMs_)},
                               {"max_ms", round3(waitMaxMs_)},
                               {"max_at", round3(waitMaxAt_)}}}};
}

Json FrameStats::memorySample(double gameTime) {
    return Json{{"t", std::round(gameTime * 1000.0) / 1000.0}, {"vmrss_kb", residentKb()}};
}

long FrameStats::residentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace engine
