/*
 * Moves the camera towards its offset from the target, then fades what blocks the view from that
 * new position.
 */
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
    // The share of the way covered in dt. With sharpness 8 and 1/60 s it is about 0.125, and two
    // half-length frames together cover the same share as one whole frame.
    place(sharpness > 0 ? 1 - std::exp(-sharpness * dt) : 1);
    if (!fadeBlockers || !target) {
        fade_.clear();
        return;
    }
    // The line of sight ends above the kitten's feet, at the height the camera looks at.
    const vec3 aim = target->position() + vec3(0, lookOffset.y, 0);
    fade_.update(engine(), transform()->position(), aim, target.get(), {fadeOpacity, fadeSeconds, fadeRadius}, dt);
}

// update() no longer runs once disabled, so the fades are ended here.
void CameraFollow::onDisable() { fade_.clear(); }

void CameraFollow::place(float blend) {
    if (!target) return;
    const vec3 goal = target->position() + offset;
    const vec3 position = lerp(transform()->position(), goal, blend);
    transform()->setPosition(position);
    // Aimed from the blended position, not the goal, so the camera faces the target even while it
    // lags behind.
    transform()->setRotation(lookRotation(target->position() + lookOffset - position));
}
