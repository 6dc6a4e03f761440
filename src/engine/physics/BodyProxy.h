#pragma once
// BodyProxy: the Bullet side of one rigid body, owned by PhysicsWorld and
// seen only by the physics module's sources. Its compound shape holds the
// solid colliders that move with it; the centre of mass is the body
// object's origin.

#include "engine/core/Math.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/RigidbodyConstraints.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Log;
class Rigidbody;

// A body's compound of solid colliders. Without any it has no extent to
// pair or hit, so its broadphase entry is parked at one point far below the
// world however the body moves: moving it would cost a tree update and a
// pair search every step for pairs the filter turns down anyway (a rat's
// body carrying only its trigger), and parking it among the objects would
// swell the tree's boxes around them.
class BodyShape : public btCompoundShape {
public:
    using btCompoundShape::btCompoundShape;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
        if (getNumChildShapes() > 0) return btCompoundShape::getAabb(t, aabbMin, aabbMax);
        aabbMin.setValue(0, -1e4f, 0);
        aabbMax.setValue(0, -1e4f, 0);
    }
};

struct BodyProxy {
    Rigidbody* body = nullptr;
    uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;  // solid colliders moving with it
    std::unique_ptr<btRigidBody> object;
    std::vector<PhysicsProxy*> children;        // compound children, in order
    int layer = 0;
    vec3 position{0};          // world pose of the body's object last seen by Bullet
    quat rotation{1, 0, 0, 0};
    vec3 velocityBeforeStep{0};  // m/s, for collision relative velocities
    // Settings as last applied to Bullet.
    float mass = -1;
    bool kinematic = false;
    vec3 gravity{0};  // acceleration, m/s^2
    float drag = -1;
    float angularDrag = -1;
    RigidbodyConstraints constraints;
    bool massWarned = false;  // the bad-mass warning was given for the current value
    bool poseWarned = false;  // the not-finite pose warning was given
    bool steppedPose = false;  // the last step wrote a new pose back to the object

    Mobility mobility() const { return kinematic ? Mobility::Kinematic : Mobility::Dynamic; }

    // Takes in the rigid body's changed settings, its layer, a transform
    // moved by code (a teleport) and movePosition/moveRotation targets.
    // True when its pairs must be filtered again (it turned kinematic or
    // dynamic, so its trigger volumes changed too).
    bool sync(btDiscreteDynamicsWorld& world, vec3 worldGravity, double step, Log& log);
    // Rebuilds the compound from children, then the mass properties.
    void rebuildCompound(btDiscreteDynamicsWorld& world);
    // Pose of a child collider's shape relative to the body.
    btTransform childTransform(const PhysicsProxy& child) const;

private:
    bool applySettings(btDiscreteDynamicsWorld& world, vec3 worldGravity, double step, Log& log);
    void updateMassProperties();
};

}  // namespace engine
