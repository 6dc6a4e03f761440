/*
 * Moves a car forward each frame, pulls it towards a target point and then casts a ray ahead. A
 * trigger hit makes TryAvoid choose a new target point and tilt angle, which the next update acts
 * on. onEnable must run before the first update, since it sets the target point and the upright
 * rotation the body returns to.
 */
#include "escape/CarMover.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

using namespace engine;

void CarMover::onEnable() {
    // Each hand-out, not only the first: a reused car would otherwise face
    // away from the runner and be pulled back to where it first appeared.
    transform()->rotate(vec3(0, 1, 0), 180, Space::World);
    targetPosition = transform()->position();
    isChangingLane = false;
    if (body) {
        // A car that comes back from the pool in mid-tilt stands upright again.
        if (!seen_) bodyUpright_ = body->localRotation();
        // The local rotation is restored before the world rotation is read, so targetRotation is
        // upright and includes the half turn above.
        body->setLocalRotation(bodyUpright_);
        targetRotation = body->rotation();
    }
    seen_ = true;
}

void CarMover::update() {
    const float dt = float(time().deltaTime);
    Transform& t = *transform();
    t.setPosition(t.position() + t.forward() * (speed * dt));
    t.setPosition(moveTowards(t.position(), targetPosition, laneChangeSpeed * dt));
    if (isChangingLane) {
        const float carLane = std::nearbyint(t.position().x);
        const float targetLane = std::nearbyint(targetPosition.x);
        // Ends only the tilt: going from 5 to 0, it stops once x rounds to 1, while the pull above
        // carries the car the rest of the way.
        if (std::fabs(std::fabs(carLane) - std::fabs(targetLane)) < 2) {
            isChangingLane = false;
        } else if (body) {
            // Built from the upright rotation, not the current one, so the tilt cannot add up over
            // frames.
            const quat tilted = targetRotation * angleAxis(laneChangeAngle, kUp);
            body->setRotation(rotateTowards(body->rotation(), tilted, 15 * dt));
        }
    } else if (body) {
        body->setRotation(rotateTowards(body->rotation(), targetRotation, 25 * dt));
    }
    CheckForObstacle();
}

void CarMover::Initialize(float newSpeed, float) { speed = newSpeed; }

void CarMover::CheckForObstacle() {
    PhysicsWorld* world = engine().service<PhysicsWorld>();
    if (!world) return;
    const Transform& t = *transform();
    auto hit = world->raycast(t.position() + vec3(0, 0.5f, 0), t.forward(), checkDistance);
    if (hit && hit->collider && hit->collider->isTrigger) TryAvoid();
}

void CarMover::drawFrom(Component& owner, Random& street) {
    streetOwner_ = &owner;
    street_ = &street;
}

void CarMover::TryAvoid() {
    const vec3 p = transform()->position();
    const float c = std::nearbyint(p.x);
    float targetX;
    if (c == 5) {
        targetX = 0;
        laneChangeAngle = 25;
    } else if (c == -5) {
        targetX = 0;
        laneChangeAngle = -25;
    } else if (c == 0) {
        Random& rnd = streetOwner_ && street_ ? *street_ : random();
        if (rnd.range(0, 100) < 50) {
            targetX = 5;
            laneChangeAngle = -25;
        } else {
            targetX = -5;
            laneChangeAngle = 25;
        }
    } else {
        // Between lanes the car keeps the target and tilt it has.
        return;
    }
    // Taking the present z moves the pull's anchor up to where the car is now.
    targetPosition = vec3(targetX, p.y, p.z);
    isChangingLane = true;
}
