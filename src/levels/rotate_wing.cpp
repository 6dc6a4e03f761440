/*
 * Turns by a fixed angle per step, so speed follows the physics rate.
 */
#include "levels/rotate_wing.h"

#include "engine/core/Transform.h"

using namespace engine;

void rotate_wing::fixedUpdate() { transform()->rotate(vec3(0, 0, 1), 1, Space::Self); }
