#pragma once
// BoxCollider: a box of the given size around the collider's centre, along
// the object's axes.

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    vec3 size{1};  // edge lengths along local X, Y, Z before the object's scale, metres

    ColliderShape worldShape() const override;
};

template <>
inline void registerType<BoxCollider>() {
    reflect<BoxCollider>("BoxCollider")
        .base<Collider>()
        .field("size", &BoxCollider::size);
}

}  // namespace engine
