#pragma once
// RaycastHit: where a ray or a swept shape met a collider.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// Whether a query meets trigger volumes.
enum class QueryTriggers {
    UseGlobal,  // the world's queriesHitTriggers setting (on by default)
    Collide,    // trigger volumes are hit like solid colliders
    Ignore,     // trigger volumes are passed through
};

struct RaycastHit {
    Ref<Collider> collider;      // the collider hit
    Ref<GameObject> gameObject;  // the collider's own object
    Ref<Rigidbody> rigidbody;    // the rigid body the collider moves with, empty if static
    Ref<GameObject> bodyObject;  // the rigid body's object, or the collider's own without one
    vec3 point{0};               // world position of the hit, metres
    vec3 normal{0, 1, 0};        // unit surface normal at the hit, facing the ray
    float distance = 0;          // from the query's origin along its direction, metres
};

}  // namespace engine
