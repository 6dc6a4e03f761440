/*
 * Gives game code its handle on a rigid body, whether or not the body is in a physics world. While
 * it is, velocities, forces and sleep go straight to the Bullet object held by the proxy;
 * otherwise velocities live in the component until addBody hands them over. Kinematic move
 * requests are only stored here, and the world clears them after each step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* world = engine().service<PhysicsWorld>()) {
        world->addBody(*this);
        return;
    }
    if (!warned_) {
        warned_ = true;
        log().warning("Rigidbody on {}: the engine has no PhysicsWorld service, so this body does not move",
                      gameObject()->path());
    }
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

vec3 Rigidbody::velocity() const { return proxy_ ? toGlm(proxy_->object->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(vec3 v) {
    if (!proxy_) {
        velocity_ = v;
        return;
    }
    proxy_->object->setLinearVelocity(toBt(v * constraints.linearFactor()));
    // Bullet does not move a sleeping body, so a real velocity has to wake it; setting zero lets
    // it sleep on.
    if (glm::dot(v, v) > 0) proxy_->object->activate(true);
}

vec3 Rigidbody::angularVelocity() const {
    return proxy_ ? toGlm(proxy_->object->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(vec3 w) {
    if (!proxy_) {
        angularVelocity_ = w;
        return;
    }
    proxy_->object->setAngularVelocity(toBt(w * constraints.angularFactor()));
    if (glm::dot(w, w) > 0) proxy_->object->activate(true);
}

void Rigidbody::addForce(vec3 force, ForceMode mode) {
    if (isKinematic || !isFinite(force)) return;
    // The floor keeps the division below finite for a zero or negative mass.
    const float m = mass > 0 ? mass : 0.001f;
    if (!proxy_) {
        // Outside a world nothing integrates forces; only the instant kinds count.
        if (mode == ForceMode::Impulse) velocity_ += force / m * constraints.linearFactor();
        if (mode == ForceMode::VelocityChange) velocity_ += force * constraints.linearFactor();
        return;
    }
    btRigidBody& o = *proxy_->object;
    switch (mode) {
    case ForceMode::Force: o.applyCentralForce(toBt(force)); break;
    case ForceMode::Acceleration: o.applyCentralForce(toBt(force * m)); break;
    case ForceMode::Impulse: o.applyCentralImpulse(toBt(force)); break;
    // Bullet divides an impulse by the mass, so multiplying first cancels it: at mass 2, a change
    // of 3 m/s is sent as an impulse of 6.
    case ForceMode::VelocityChange: o.applyCentralImpulse(toBt(force * m)); break;
    }
    o.activate(true);
}

void Rigidbody::addTorque(vec3 torque, ForceMode mode) {
    if (isKinematic || !proxy_ || !isFinite(torque)) return;
    btRigidBody& o = *proxy_->object;
    const btVector3 t = toBt(torque);
    // The inertia tensor turns a torque into angular acceleration; Acceleration
    // and VelocityChange skip it, so they first go through it backwards.
    const btMatrix3x3& invInertia = o.getInvInertiaTensorWorld();
    btVector3 scaled = t;
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // With an inverse inertia of 0.5 on each axis the inertia is 2, so a requested 3 is sent
        // as 6 and Bullet turns it back into 3. A zero determinant has no inverse, and the torque
        // then passes unchanged.
        const btMatrix3x3 inertia = invInertia.determinant() != 0 ? invInertia.inverse() : btMatrix3x3::getIdentity();
        scaled = inertia * t;
    }
    switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: o.applyTorque(scaled); break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: o.applyTorqueImpulse(scaled); break;
    }
    o.activate(true);
}

void Rigidbody::movePosition(vec3 position) {
    // A later call before the step replaces an earlier one, and a non-finite position leaves the
    // earlier request standing.
    if (isFinite(position)) movePosition_ = position;
}

void Rigidbody::moveRotation(quat rotation) {
    // Bullet expects a unit quaternion; glm turns one of zero length into the identity.
    if (isFinite(rotation))
        moveRotation_ = glm::normalize(rotation);
}

bool Rigidbody::isSleeping() const { return proxy_ && !proxy_->object->isActive(); }

void Rigidbody::wakeUp() {
    if (proxy_) proxy_->object->activate(true);
}

}  // namespace engine
