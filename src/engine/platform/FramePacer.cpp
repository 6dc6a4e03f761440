/*
 * Paces frames: each call waits until 1/rate after the previous one ended, then reports the time
 * measured.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine {

FramePacer::FramePacer() : last_(Clock::now()) {}

double FramePacer::next(int targetFrameRate) {
    if (targetFrameRate > 0) {
        const auto due = last_ + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(1.0 / double(targetFrameRate)));
        const auto sleepUntil = due - std::chrono::milliseconds(1);
        if (Clock::now() < sleepUntil) std::this_thread::sleep_until(sleepUntil);
        while (Clock::now() < due) std::this_thread::yield();
    }
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last_).count();
    // The next wait counts from the real time, not from due, so a late frame is not made up by
    // shorter ones.
    last_ = now;
    return std::clamp(dt, 0.0, maxDt);
}

}  // namespace engine
