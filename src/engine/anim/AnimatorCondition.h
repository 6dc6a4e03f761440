#pragma once
// AnimatorCondition: one test of a parameter that a transition needs.

#include "engine/core/Reflect.h"

#include <string>

namespace engine {

// If / IfNot test a bool or trigger (a trigger passes If while set);
// Greater / Less compare a float or int with the threshold; Equals /
// NotEqual compare an int with it.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

template <>
inline void registerType<AnimatorConditionMode>() {
    reflectEnum<AnimatorConditionMode>(
        "AnimatorConditionMode", {{"If", AnimatorConditionMode::If},
                                  {"IfNot", AnimatorConditionMode::IfNot},
                                  {"Greater", AnimatorConditionMode::Greater},
                                  {"Less", AnimatorConditionMode::Less},
                                  {"Equals", AnimatorConditionMode::Equals},
                                  {"NotEqual", AnimatorConditionMode::NotEqual}});
}

struct AnimatorCondition {
    std::string parameter;                            // name of the parameter tested
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;                              // compared with for Greater, Less, Equals, NotEqual
};

template <>
inline void registerType<AnimatorCondition>() {
    reflectRecord<AnimatorCondition>("AnimatorCondition")
        .field("parameter", &AnimatorCondition::parameter)
        .field("mode", &AnimatorCondition::mode)
        .field("threshold", &AnimatorCondition::threshold);
}

}  // namespace engine
