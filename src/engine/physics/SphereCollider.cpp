/*
 * Builds the world-space ball for physics: radius 0.5 under scale (1, -3, 2) gives 1.5, signs
 * being dropped.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

namespace engine {

ColliderShape SphereCollider::worldShape() const {
    const vec3 scale = glm::abs(transform()->lossyScale());
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = glm::abs(radius) * glm::max(scale.x, glm::max(scale.y, scale.z));
    return s;
}

}  // namespace engine
