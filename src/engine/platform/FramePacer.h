#pragma once
// FramePacer: measures real frame times and holds the window to the target
// frame rate (Time::targetFrameRate; -1 or 0 runs free). It sleeps for most
// of the wait and spins the last millisecond, since sleeping overshoots.

#include <chrono>

namespace engine {

class FramePacer {
public:
    FramePacer();

    // Waits until the next frame is due at targetFrameRate, then returns the
    // real seconds since the last call (never more than maxDt, so a stall in
    // the debugger does not fling the game forward).
    double next(int targetFrameRate);

    double maxDt = 0.25;  // seconds

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_;
};

}  // namespace engine
