#include "player/CameraFollow.h"

#include "engine/core/Time.h"

#include <cmath>

using namespace engine;

void CameraFollow::start() {
    transform()->setParent(nullptr);
    place(1);
}

void CameraFollow::update() {
    const float dt = float(time().deltaTime);
    place(sharpness > 0 ? 1 - std::exp(-sharpness * dt) : 1);
}

void CameraFollow::place(float blend) {
    if (!target) return;
    const vec3 goal = target->position() + offset;
    const vec3 position = lerp(transform()->position(), goal, blend);
    transform()->setPosition(position);
    transform()->setRotation(lookRotation(target->position() + lookOffset - position));
}
