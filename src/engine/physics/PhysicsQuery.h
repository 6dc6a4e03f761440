#pragma once
// PhysicsQuery: rays, overlaps and swept shapes against the Bullet world of
// a PhysicsWorld, with what they meet resolved to colliders and filtered by
// layer, trigger choice and an ignored object tree. Used by PhysicsWorld's
// queries and the character controller; seen only inside physics.

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

#include <btBulletDynamicsCommon.h>

#include <optional>
#include <vector>

namespace engine {

class PhysicsWorld;
class Transform;
struct PhysicsProxy;

class PhysicsQuery {
public:
    // Which colliders a query meets.
    struct Filter {
        LayerMask mask = LayerMask::all();  // layers of colliders met
        bool triggers = true;               // trigger volumes are met too
        int collidesWith = -1;              // if 0-31: only layers that collide with this one
        const Transform* ignore = nullptr;  // colliders of this object and its children are not met
    };

    PhysicsQuery(const PhysicsWorld& world, btCollisionWorld& bullet) : world_(world), bullet_(bullet) {}

    bool accepts(const PhysicsProxy& p, const Filter& f) const;
    // Every hit, or only the nearest, along from -> to; hits are appended nearest first.
    void ray(vec3 from, vec3 to, const Filter& f, bool all, std::vector<RaycastHit>& out) const;
    // Colliders overlapping probe (which must not be in the world), in registration order.
    void overlap(btCollisionObject& probe, const Filter& f, std::vector<PhysicsProxy*>& out) const;
    // The nearest collider met by shape moving from -> to.
    std::optional<RaycastHit> sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                    const Filter& f) const;
    // The push that takes probe out of the deepest collider it overlaps (zero if none).
    vec3 penetration(btCollisionObject& probe, const Filter& f) const;

    static RaycastHit hitOf(const PhysicsProxy& p, vec3 point, vec3 normal, float distance);

private:
    const PhysicsWorld& world_;
    btCollisionWorld& bullet_;
};

}  // namespace engine
