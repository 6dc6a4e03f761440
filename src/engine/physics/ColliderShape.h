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

    // Unit vector of a capsule's length axis, in the collider's local axes.
    vec3 axis() const { return direction == CapsuleDirection::X ? kRight : direction == CapsuleDirection::Y ? kUp : kForward; }
    // Distance from a capsule's centre to the centre of each cap, metres.
    float halfSegment() const { return glm::max(height * 0.5f - radius, 0.f); }
    // A capsule of radius and height scaled by an object's scale: the length
    // by the scale along its axis, the radius by the larger of the other two.
    static ColliderShape capsule(vec3 scale, float radius, float height, CapsuleDirection direction) {
        const vec3 s = glm::abs(scale);
        const int a = int(direction);
        const float across = glm::max(s[(a + 1) % 3], s[(a + 2) % 3]);
        ColliderShape c;
        c.kind = Kind::Capsule;
        c.radius = glm::abs(radius) * across;
        c.height = glm::max(glm::abs(height) * s[a], 2 * c.radius);
        c.direction = direction;
        return c;
    }
};

}  // namespace engine
