#pragma once
// PhysicsProxy: the Bullet side of one collider, owned by PhysicsWorld and
// seen only by the physics module's sources (BodyProxy is a rigid body's).
//
// A solid collider that moves with a rigid body is a child shape of the
// body's compound shape; every other collider (static, trigger volume,
// character controller) has a collision object of its own. Bullet objects
// point back at their proxy: user index kColliderObject or kBodyObject,
// user pointer the proxy.

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class CharacterController;
class Collider;
struct BodyProxy;

inline constexpr int kColliderObject = 1;
inline constexpr int kBodyObject = 2;

// How a side of a pair takes part in simulation, for pair filtering.
enum class Mobility : uint8_t { Static, Kinematic, Dynamic, Controller };

struct PhysicsProxy {
    Collider* collider = nullptr;
    CharacterController* controller = nullptr;  // the collider, when it is one
    uint64_t id = 0;                            // registration order, for stable event order
    BodyProxy* body = nullptr;                  // the rigid body it moves with
    ColliderShape shape;                        // what btShape was built from
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;  // own object; null for a child of body's compound
    int childIndex = -1;                        // index in body's compound, or -1
    bool trigger = false;
    int layer = 0;
    vec3 position{0};          // world pose last given to Bullet (shape centre)
    quat rotation{1, 0, 0, 0};
    bool poseWarned = false;   // the not-finite pose warning was given

    bool inCompound() const { return childIndex >= 0; }
    // How this collider's own object takes part in simulation.
    Mobility mobility() const;
};

// A Bullet shape for a collider shape.
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& shape);

}  // namespace engine
