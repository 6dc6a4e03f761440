/*
 * Passes the object's scale and the capsule's local measurements to ColliderShape::capsule for the
 * world-space shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Transform.h"

namespace engine {

ColliderShape CapsuleCollider::worldShape() const {
    return ColliderShape::capsule(transform()->lossyScale(), radius, height, direction);
}

}  // namespace engine
