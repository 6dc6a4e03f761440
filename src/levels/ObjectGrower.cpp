/*
 * Grows the object in a routine that start launches, while contacts are handled apart from it. A
 * Player contact is raised through the static event hurts, so nothing here depends on the health
 * class.
 */
#include "levels/ObjectGrower.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

using namespace engine;

void ObjectGrower::start() { startRoutine(grow()); }

Routine ObjectGrower::grow() {
    for (;;) {
        vec3 scale = transform()->localScale();
        // From scale 1 with the defaults, (10 - 1) / 0.05 gives about 180 steps, or 9 s of
        // waiting.
        if (!(scale.x < maxSize.x && scale.y < maxSize.y && scale.z < maxSize.z)) break;
        transform()->setLocalScale(scale + vec3(growthSpeed));
        co_await waitSeconds(timespeed);
    }
    // Removes any overshoot and brings lagging axes up to the limit.
    transform()->setLocalScale(maxSize);
}

void ObjectGrower::onTriggerEnter(Collider& other) {
    if (!other.gameObject()->compareTag("Player")) return;
    // The kitten's colliders may sit on children of the object with its health.
    bool hurt = false;
    // hurt stays false unless a listener sets it.
    hurts(*other.gameObject(), hurt);
    if (!hurt) log().warning("ObjectGrower: \"{}\" has no health to hurt", other.gameObject()->name());
}
