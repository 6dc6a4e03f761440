/*
 * Scales the turn by frame time, so frame rate does not change its speed.
 */
#include "levels/SelfRotation.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

using namespace engine;

void SelfRotation::update() {
    transform()->rotate(vec3(0, 1, 0), Speed * float(time().deltaTime), Space::Self);
}
