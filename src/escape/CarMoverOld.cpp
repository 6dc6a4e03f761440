/*
 * Drives a car forward and lets it change lane once per trip. While avoiding is false, update
 * looks ahead after moving; a trigger hit leads to TryAvoid, which sets the target point and both
 * flags. From then on only the sideways pull runs, until the car is within 0.05 of its target, and
 * onEnable clears the flags for the next trip.
 */
#include "escape/CarMoverOld.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

using namespace engine;

void CarMoverOld::onEnable() {
    // Every hand-out starts a new trip: facing the runner, one swerve left.
    transform()->rotate(vec3(0, 1, 0), 180, Space::World);
    targetPosition = transform()->position();
    avoiding = false;
    isChangingLane = false;
}

void CarMoverOld::update() {
    const float dt = float(time().deltaTime);
    Transform& t = *transform();
    t.setPosition(t.position() + t.forward() * (speed * dt));
    if (isChangingLane) {
        t.setPosition(moveTowards(t.position(), targetPosition, laneChangeSpeed * dt));
        if (glm::distance(t.position(), targetPosition) < 0.05f) isChangingLane = false;
    }
    if (!avoiding) CheckForObstacle();
}

void CarMoverOld::Initialize(float newSpeed, float newDirection) {
    speed = newSpeed;
    direction = newDirection;
}

void CarMoverOld::CheckForObstacle() {
    PhysicsWorld* world = engine().service<PhysicsWorld>();
    if (!world) return;
    const Transform& t = *transform();
    auto hit = world->raycast(t.position() + vec3(0, 0.5f, 0), t.forward() * direction, checkDistance);
    if (hit && hit->collider && hit->collider->isTrigger) TryAvoid();
}

// Outer lanes lead to the centre, and the centre leads to 5. At another rounded x it returns with
// avoiding still false, so the next frame looks ahead again.
void CarMoverOld::TryAvoid() {
    const vec3 p = transform()->position();
    const float c = std::nearbyint(p.x);
    float targetX;
    if (c == 5 || c == -5) targetX = 0;
    else if (c == 0) targetX = 5;
    else return;
    targetPosition = vec3(targetX, p.y, p.z);
    isChangingLane = true;
    avoiding = true;
}
