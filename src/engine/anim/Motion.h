#pragma once
// Motion: a small procedural animation of one transform under the
// animator's object, repeating at a frequency:
//   Bob     moves up and down (along axis, default up) by amplitude units
//   Sway    tilts side to side (about axis, default forward) by amplitude degrees
//   Swing   swings to and fro (about axis, default right) by amplitude
//           degrees: legs, paws, a tail
//   Squash  stretches along axis (default up) by amplitude (0.1 is 10 %)
//           and thins across it by half as much
//   Spin    turns about axis (default up) frequency times a second;
//           amplitude is not used
// All start at the rest pose (sine at phase 0) when their state begins.

#include "engine/anim/PoseOffset.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

#include <string>

namespace engine {

enum class MotionKind { Bob, Sway, Swing, Squash, Spin };

template <>
inline void registerType<MotionKind>() {
    reflectEnum<MotionKind>(
        "MotionKind", {{"Bob", MotionKind::Bob},
                       {"Sway", MotionKind::Sway},
                       {"Swing", MotionKind::Swing},
                       {"Squash", MotionKind::Squash},
                       {"Spin", MotionKind::Spin}});
}

struct Motion {
    MotionKind kind = MotionKind::Bob;
    std::string target;    // slash path below the animator's object ("Body/Tail"); empty: the object itself
    float amplitude = 0;   // units (Bob), degrees (Sway, Swing), fraction of the scale (Squash)
    float frequency = 1;   // cycles (Spin: turns) per second
    vec3 axis{0};          // direction in the target's parent space; zero: the kind's own axis
    float phase = 0;       // fraction of a cycle the motion starts at (0.5: the opposite leg)

    // The offset from the rest pose at seconds into the state.
    PoseOffset at(double seconds) const;
    // The axis used: axis normalised, or the kind's own when axis is zero.
    vec3 direction() const;
};

template <>
inline void registerType<Motion>() {
    reflectRecord<Motion>("Motion")
        .field("kind", &Motion::kind)
        .field("target", &Motion::target)
        .field("amplitude", &Motion::amplitude)
        .field("frequency", &Motion::frequency)
        .field("axis", &Motion::axis)
        .field("phase", &Motion::phase);
}

}  // namespace engine
