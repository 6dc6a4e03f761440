#pragma once
// BoxCollider2D: a rectangle for taps, centred on offset in its object's
// local XY plane.

#include "engine/ui/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    vec2 size{1, 1};  // object units, before the object's scale

protected:
    bool containsScaled(vec2 p, vec2 scale) const override;
};

template <>
inline void registerType<BoxCollider2D>() {
    reflect<BoxCollider2D>("BoxCollider2D")
        .base<Collider2D>()
        .field("size", &BoxCollider2D::size);
}

}  // namespace engine
