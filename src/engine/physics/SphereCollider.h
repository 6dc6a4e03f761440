#pragma once
// SphereCollider: a ball around the collider's centre. Under a non-uniform
// scale it stays round, sized by the largest axis.

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // before the object's scale, metres

    ColliderShape worldShape() const override;
};

template <>
inline void registerType<SphereCollider>() {
    reflect<SphereCollider>("SphereCollider")
        .base<Collider>()
        .field("radius", &SphereCollider::radius);
}

}  // namespace engine
