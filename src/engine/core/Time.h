#pragma once
// Time: the one owner of the clock.
//
// The engine advances it once per frame; components read it. Scaled values
// follow timeScale; "unscaled" and "realtime" values do not. Inside
// fixedUpdate, deltaTime reads as the fixed step.

#include <cstdint>

namespace engine {

struct Time {
    // Seconds since the last frame, scaled and capped at maximumDeltaTime.
    double deltaTime = 0;
    // Seconds since the last frame, neither scaled nor capped.
    double unscaledDeltaTime = 0;
    // Length of one physics step in seconds of game time.
    double fixedDeltaTime = 0.02;
    // 1 is normal speed, 0 stands time still (no physics steps, waits stop).
    double timeScale = 1;
    // True while something over the whole game stops it (a full-screen
    // advert): game time stands still whatever timeScale says, and
    // timeScale keeps the value the game gives it meanwhile.
    bool held = false;
    // Scaled game time since start-up, in seconds.
    double time = 0;
    // Unscaled time since start-up, in seconds (frame times added up, so a
    // headless run at a fixed frame time stays deterministic).
    double unscaledTime = 0;
    // Game time of the current physics step.
    double fixedTime = 0;
    // Frames run so far; the first frame is frame 1.
    uint64_t frameCount = 0;
    // Frames per second the window aims for; -1 lets it run free.
    int targetFrameRate = -1;
    // Longest stretch of game time one frame may advance, in seconds.
    double maximumDeltaTime = 0.3333;
    // True while fixedUpdate and physics callbacks run.
    bool inFixedStep = false;

    double realtimeSinceStartup() const { return unscaledTime; }
};

// Tolerance when comparing summed frame times with a due time: sixty frames
// of 1/60 s add up to slightly less than 1 s, and a one-second wait must
// still end on the sixtieth frame.
inline constexpr double kTimeEpsilon = 1e-6;

inline bool timeReached(double now, double due) { return now + kTimeEpsilon >= due; }

}  // namespace engine
