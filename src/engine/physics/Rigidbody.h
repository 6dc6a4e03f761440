#pragma once
// Rigidbody: makes its object move under physics. Every solid collider on
// the object and on its children (down to the next rigid body) is part of
// the body's shape; trigger volumes among them move with it.
//
// A dynamic body is moved by gravity, forces and collisions, and its
// transform is written after every physics step. A kinematic body is moved
// only by code (its transform, or movePosition/moveRotation, which carry a
// velocity so it pushes dynamic bodies it meets); it is still a body for
// trigger events. Moving a dynamic body's transform by code teleports it,
// keeping its velocity. The centre of mass is the object's origin.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/physics/RigidbodyConstraints.h"

#include <optional>

namespace engine {

class PhysicsWorld;
struct BodyProxy;

// How addForce's vector is applied.
enum class ForceMode {
    Force,           // newtons, over the next step
    Acceleration,    // metres per second squared, over the next step, mass ignored
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, mass ignored
};

class Rigidbody : public Component {
public:
    float mass = 1;             // kilograms, above 0
    float drag = 0;             // slows movement: velocity loses drag x step of itself per step, 1/s
    float angularDrag = 0.05f;  // the same for turning, 1/s
    bool useGravity = true;     // pulled by the world's gravity
    bool isKinematic = false;   // moved by code only, not by forces or collisions
    RigidbodyConstraints constraints;  // frozen world axes of movement and turning

    ~Rigidbody() override;

    // Linear velocity of the centre, m/s.
    vec3 velocity() const;
    void setVelocity(vec3 v);
    // Angular velocity in world axes, radians per second.
    vec3 angularVelocity() const;
    void setAngularVelocity(vec3 w);
    // Pushes at the centre of mass (no turning).
    void addForce(vec3 force, ForceMode mode = ForceMode::Force);
    // Turns about the centre of mass, in world axes.
    void addTorque(vec3 torque, ForceMode mode = ForceMode::Force);
    // Kinematic bodies: moves there during the next step, with the velocity
    // that takes (so dynamic bodies in the way are pushed). A dynamic body
    // is placed there at the next step.
    void movePosition(vec3 position);
    void moveRotation(quat rotation);
    // True when the body has come to rest and is not being simulated.
    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend struct BodyProxy;
    PhysicsWorld* world_ = nullptr;  // the world this body is in, while enabled
    BodyProxy* proxy_ = nullptr;     // its Bullet body, owned by the world
    vec3 velocity_{0};               // kept while not in a world
    vec3 angularVelocity_{0};        // kept while not in a world
    std::optional<vec3> movePosition_;  // target of the next step
    std::optional<quat> moveRotation_;  // target of the next step
    bool warned_ = false;               // the missing-world warning was given
};

template <>
inline void registerType<Rigidbody>() {
    reflect<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints);
}

}  // namespace engine
