#pragma once
// AnimatorTransition: a way from one state to another, taken when every
// condition holds and the state has run for exitTime.

#include "engine/anim/AnimatorCondition.h"
#include "engine/core/Reflect.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorTransition {
    std::string to;                            // name of the state it leads to
    std::vector<AnimatorCondition> conditions;  // all must hold; none: only exitTime counts
    float exitTime = 0;                        // seconds the state must have run first (at its speed)
    float duration = 0.15f;                    // seconds the pose cross-fades into the new state
    // Only for any-state transitions: may restart the state it leads to when
    // that state is already playing. Off, a trigger waits until the state is left.
    bool canTransitionToSelf = false;
};

template <>
inline void registerType<AnimatorTransition>() {
    reflectRecord<AnimatorTransition>("AnimatorTransition")
        .field("to", &AnimatorTransition::to)
        .field("conditions", &AnimatorTransition::conditions)
        .field("exitTime", &AnimatorTransition::exitTime)
        .field("duration", &AnimatorTransition::duration)
        .field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

}  // namespace engine
