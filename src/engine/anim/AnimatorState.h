#pragma once
// AnimatorState: one state of an animation controller: the motions that
// play while it is current and the transitions that lead out of it.

#include "engine/anim/AnimatorTransition.h"
#include "engine/anim/Motion.h"
#include "engine/core/Reflect.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;                             // "Idle", "Walk", "Hit"
    std::vector<Motion> motions;                  // all play together
    std::vector<AnimatorTransition> transitions;  // tried in order, the first that holds is taken
};

template <>
inline void registerType<AnimatorState>() {
    reflectRecord<AnimatorState>("AnimatorState")
        .field("name", &AnimatorState::name)
        .field("motions", &AnimatorState::motions)
        .field("transitions", &AnimatorState::transitions);
}

}  // namespace engine
