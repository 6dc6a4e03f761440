/*
 * Halves the scaled edge lengths; abs keeps a mirrored, negative scale from giving negative
 * extents.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

ColliderShape BoxCollider::worldShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = glm::abs(size * transform()->lossyScale()) * 0.5f;
    return s;
}

}  // namespace engine
