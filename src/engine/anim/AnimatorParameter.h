#pragma once
// AnimatorParameter: a named value of an animation controller that game code
// sets and transitions test.

#include "engine/core/Reflect.h"

#include <string>

namespace engine {

// What a parameter holds. A trigger is a flag that stays set until a
// transition that tests it fires.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

template <>
inline void registerType<AnimatorParameterType>() {
    reflectEnum<AnimatorParameterType>(
        "AnimatorParameterType", {{"Float", AnimatorParameterType::Float},
                                  {"Int", AnimatorParameterType::Int},
                                  {"Bool", AnimatorParameterType::Bool},
                                  {"Trigger", AnimatorParameterType::Trigger}});
}

struct AnimatorParameter {
    std::string name;                                      // as game code names it ("Move", "PawL")
    AnimatorParameterType type = AnimatorParameterType::Float;
    float value = 0;  // the current value: ints are whole numbers, bools and triggers 0 or 1
};

template <>
inline void registerType<AnimatorParameter>() {
    reflectRecord<AnimatorParameter>("AnimatorParameter")
        .field("name", &AnimatorParameter::name)
        .field("type", &AnimatorParameter::type)
        .field("value", &AnimatorParameter::value);
}

}  // namespace engine
