/*
 * Turns a state's running time into a pose offset: at() reduces it to a fraction of a cycle, takes
 * the sine and applies that along or about the vector from direction().
 */
#include "engine/anim/Motion.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

vec3 Motion::direction() const {
    const float length = glm::length(axis);
    if (length > 1e-6f) return axis / length;
    switch (kind) {
        case MotionKind::Sway: return kForward;
        case MotionKind::Swing: return kRight;
        default: return kUp;
    }
}

PoseOffset Motion::at(double seconds) const {
    // Only the fraction of a cycle matters; keeping it in [0, 1) keeps long
    // runs as precise as the first second.
    float cycle = float(std::fmod(double(frequency) * seconds + phase, 1.0));
    // fmod keeps the sign of its first argument, so a negative frequency or phase can land below
    // 0: -0.25 becomes 0.75.
    if (cycle < 0) cycle += 1;
    const float wave = std::sin(kTwoPi * cycle);
    const vec3 dir = direction();
    PoseOffset offset;
    switch (kind) {
        case MotionKind::Bob:
            offset.position = dir * (amplitude * wave);
            break;
        case MotionKind::Sway:
        case MotionKind::Swing:
            offset.rotation = angleAxis(amplitude * wave, dir);
            break;
        case MotionKind::Squash: {
            const float s = amplitude * wave;
            // With axis up and s = 0.1 this gives 0.95 + 0.15 = 1.1 along the axis and 0.95 across
            // it.
            offset.scale = vec3(1 - s / 2) + glm::abs(dir) * (1.5f * s);
            break;
        }
        case MotionKind::Spin:
            offset.rotation = angleAxis(360.0f * cycle, dir);
            break;
    }
    return offset;
}

}  // namespace engine
