#pragma once
// Collision: what onCollisionEnter tells one side about the other when two
// solid colliders start touching.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One point where the two shapes touch.
struct ContactPoint {
    vec3 point{0};       // world position, metres
    vec3 normal{0, 1, 0};  // unit, pointing from the other collider towards this side
    float separation = 0;  // distance between the surfaces, negative when they overlap, metres
};

struct Collision {
    Ref<Collider> collider;    // the other side's collider
    Ref<GameObject> gameObject;  // the other side's object: its rigid body's, or its collider's without one
    Ref<Rigidbody> rigidbody;  // the other side's rigid body, empty for a static collider
    std::vector<ContactPoint> contacts;  // at least one
    vec3 relativeVelocity{0};  // other side's velocity minus this side's, just before contact, m/s
};

}  // namespace engine
