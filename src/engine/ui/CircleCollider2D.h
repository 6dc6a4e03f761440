#pragma once
// CircleCollider2D: a disc for taps, centred on offset in its object's
// local XY plane; the larger of the object's X and Y scales scales it.

#include "engine/ui/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // object units, before the object's scale

protected:
    bool containsScaled(vec2 p, vec2 scale) const override;
};

template <>
inline void registerType<CircleCollider2D>() {
    reflect<CircleCollider2D>("CircleCollider2D")
        .base<Collider2D>()
        .field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
