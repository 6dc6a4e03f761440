/*
 * Casts a single ray per physics step and uses the result only for the log.
 */
#include "levels/water_kill.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

void water_kill::fixedUpdate() {
    PhysicsWorld* world = engine().service<PhysicsWorld>();
    if (!world) return;
    const Transform& self = *transform();
    // Turning (0, -1, 0) by the object's rotation makes the ray tilt with it; unrotated, it points
    // straight down the world's y axis.
    const vec3 down = self.rotation() * vec3(0, -1, 0);
    if (world->raycast(self.position(), down, kReach))
        log().info("There is something in front of the object!");
}
