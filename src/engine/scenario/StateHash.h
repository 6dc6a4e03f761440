#pragma once
// StateHash: one number for the state of a run — every object's path,
// active flag, position and rotation, every registered field of its
// components, the registered static records and the random generator's
// state. Two runs that agree on it agree on everything the game keeps.

#include "engine/core/Engine.h"

#include <cstdint>
#include <string>

namespace engine {

uint64_t stateHash(Engine& engine);
// The hash as 16 hexadecimal digits.
std::string stateHashText(Engine& engine);

}  // namespace engine
