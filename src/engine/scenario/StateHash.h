#pragma once
// StateHash: one number for the state of a run — every object's path,
// active flag, position and rotation, every registered field of its
// components, the registered static records and the random generator's
// state. Two runs that agree on it agree on everything the game keeps.

#include "engine/core/Engine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The 64-bit FNV-1a hash the state hashes are made of; each added text
// ends with a separator.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void add(std::string_view s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        h ^= 0xff;  // separator, so "ab"+"c" differs from "a"+"bc"
        h *= 1099511628211ull;
    }
};

uint64_t stateHash(Engine& engine);
// The same for one scene's objects alone: what a level's play leaves in its
// own scene, whatever the kept objects, the statics and the generator hold
// (the daily run's street, alike on every machine that plays its day).
uint64_t sceneHash(Scene& scene);
std::string sceneHashText(Scene& scene);
// The hash as 16 hexadecimal digits.
std::string stateHashText(Engine& engine);

}  // namespace engine
