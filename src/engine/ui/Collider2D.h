#pragma once
// Collider2D: the base of the flat shapes taps can hit. The shape lies in
// its object's local XY plane (facing along the object's forward axis),
// moved by offset and scaled with the object. A tap that reaches the world
// (no UI element under it) is cast from the main camera through the tapped
// pixel; the nearest shape it pierces gets the tap: onTap on every
// component of its object.

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

#include <optional>

namespace engine {

class Collider2D : public Component {
public:
    vec2 offset{0};  // centre of the shape in the object's local XY plane

    void onEnable() override;
    void onDisable() override;

    // The distance along the ray at which it pierces the shape, if it does.
    std::optional<float> raycast(vec3 origin, vec3 direction) const;
    // The shape's centre in the world.
    vec3 worldCenter() const;

protected:
    // Whether a point of the local XY plane (object units, already scaled by
    // scale) lies inside the shape.
    virtual bool containsScaled(vec2 point, vec2 scale) const = 0;

private:
    bool registered_ = false;
    bool warned_ = false;
};

template <>
inline void registerType<Collider2D>() {
    reflect<Collider2D>("Collider2D").field("offset", &Collider2D::offset);
}

}  // namespace engine
