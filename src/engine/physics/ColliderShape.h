#pragma once
// ColliderShape: the dimensions of a collider's shape in world units, with
// the object's scale applied. Physics builds its shapes from it, navigation
// bakes from it, and a change of it means the shape must be rebuilt.

#include "engine/core/Math.h"

namespace engine {

// Which local axis a capsule's length runs along.
enum class CapsuleDirection { X, Y, Z };

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    vec3 halfExtents{0.5f};                          // box: half the size along each local axis, metres
    float radius = 0.5f;                             // sphere and capsule, metres
    float height = 2;                                // capsule: end to end, caps included, metres
    CapsuleDirection direction = CapsuleDirection::Y;  // capsule: its length axis

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

}  // namespace engine
