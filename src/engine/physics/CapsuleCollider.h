#pragma once
// CapsuleCollider: a cylinder with round caps around the collider's centre,
// its length along one local axis. A height below twice the radius makes it
// a ball.

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;                              // before the object's scale, metres
    float height = 2;                                 // end to end, caps included, before scale, metres
    CapsuleDirection direction = CapsuleDirection::Y;  // the local axis of its length

    ColliderShape worldShape() const override;
};

template <>
inline void registerType<CapsuleCollider>() {
    reflectEnum<CapsuleDirection>(
        "CapsuleDirection", {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    reflect<CapsuleCollider>("CapsuleCollider")
        .base<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
