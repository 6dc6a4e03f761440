#pragma once
// Collider: the base of the box, sphere and capsule colliders. A collider is
// solid (it blocks bodies, character controllers and rays) or a trigger
// volume (it reports enter and exit and blocks nothing). It moves with the
// rigid body on its own object or on the nearest parent that has one; with
// no rigid body it is static, though code may still move its transform
// (the move is taken into physics before the next step).
//
// A collider joins the object's PhysicsWorld in onEnable and leaves it in
// onDisable, so a deactivated or destroyed collider is gone from queries and
// events at once.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

#include <vector>

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsProxy;

class Collider : public Component {
public:
    bool isTrigger = false;  // a trigger volume: reports overlaps, blocks nothing
    vec3 center{0};          // centre of the shape in the object's local space, metres

    ~Collider() override;

    // The shape in world units, the object's scale applied.
    virtual ColliderShape worldShape() const = 0;
    // Centre of the shape in world space.
    vec3 worldCenter() const;
    // Orientation of the shape's local axes in world space.
    virtual quat worldRotation() const;
    // World-space axis-aligned bounds of the shape.
    Bounds bounds() const;
    // The shape's surface as world-space triangles, three points a, b, c
    // each, wound so that cross(b - a, c - a) points out of the shape (the
    // top face of an upright box faces +Y). Spheres and capsules are faceted.
    void appendTriangles(std::vector<vec3>& out) const;
    // The rigid body this collider moves with (its object's or the nearest
    // parent's), null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The nearest point of the shape's surface or inside to p, world space.
    vec3 closestPoint(vec3 p) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class CharacterController;
    friend class ContactTracker;
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // the world this collider is in, while enabled
    PhysicsProxy* proxy_ = nullptr;  // its Bullet object, owned by the world
    bool warned_ = false;            // the missing-world warning was given
};

template <>
inline void registerType<Collider>() {
    reflect<Collider>("Collider")
        .field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center);
}

}  // namespace engine
