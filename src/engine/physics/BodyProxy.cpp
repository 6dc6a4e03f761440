#include "engine/physics/BodyProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kSmallestMass = 0.001f;  // kg, used in place of a mass that is not positive

}  // namespace

btTransform BodyProxy::childTransform(const PhysicsProxy& child) const {
    const Collider& c = *child.collider;
    if (c.gameObject() == body->gameObject())
        return toBt(c.center * c.transform()->lossyScale(), quat(1, 0, 0, 0));
    const quat inv = glm::inverse(rotation);
    return toBt(inv * (c.worldCenter() - position), glm::normalize(inv * c.worldRotation()));
}

void BodyProxy::rebuildCompound(btDiscreteDynamicsWorld& world) {
    auto shape = std::make_unique<BodyShape>(true, int(children.size()));
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->childIndex = int(i);
        shape->addChildShape(childTransform(*children[i]), children[i]->btShape.get());
    }
    object->setCollisionShape(shape.get());
    compound = std::move(shape);
    updateMassProperties();
    // Cached collision algorithms know the old children; new pairs start afresh.
    if (object->getBroadphaseHandle()) world.refreshBroadphaseProxy(object.get());
    object->activate(true);
}

void BodyProxy::updateMassProperties() {
    btRigidBody& o = *object;
    // Bullet marks a body of mass 0 static; a kinematic body must stay in its moving list.
    auto setFlags = [&] {
        int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o.setCollisionFlags(flags);
    };
    if (kinematic) {
        o.setMassProps(0, btVector3(0, 0, 0));
        o.updateInertiaTensor();
        setFlags();
        return;
    }
    btVector3 inertia(0, 0, 0);
    if (children.size() == 1 && compound->getChildTransform(0).getOrigin().length2() < 1e-12f)
        children[0]->btShape->calculateLocalInertia(mass, inertia);
    else if (!children.empty())
        compound->calculateLocalInertia(mass, inertia);
    else
        inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a ball of half a metre
    o.setMassProps(mass, inertia);
    o.updateInertiaTensor();
    setFlags();
}

bool BodyProxy::applySettings(btDiscreteDynamicsWorld& world, vec3 worldGravity, double step, Log& log) {
    Rigidbody& rb = *body;
    btRigidBody& o = *object;
    bool refilter = false;
    float wantMass = rb.mass;
    if (!(wantMass > 0) || !std::isfinite(wantMass)) {
        if (!massWarned)
            log.warning("Rigidbody on {}: mass {} is not a positive number; using {} kg", rb.gameObject()->path(),
                        rb.mass, kSmallestMass);
        massWarned = true;
        wantMass = kSmallestMass;
    } else {
        massWarned = false;
    }
    if (rb.isKinematic != kinematic || wantMass != mass) {
        const bool modeChange = rb.isKinematic != kinematic;
        const bool inWorld = o.getBroadphaseHandle() != nullptr;
        if (modeChange && inWorld) world.removeRigidBody(&o);
        kinematic = rb.isKinematic;
        mass = wantMass;
        updateMassProperties();
        if (modeChange && inWorld) {
            world.addRigidBody(&o);
            refilter = true;
        }
        o.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        o.setGravity(toBt(gravity));  // Bullet keeps it as a force, which the mass changes
    }
    const vec3 wantGravity = rb.useGravity && !rb.isKinematic ? worldGravity : vec3(0);
    if (wantGravity != gravity) {
        gravity = wantGravity;
        o.setGravity(toBt(gravity));
    }
    if (rb.drag != drag || rb.angularDrag != angularDrag) {
        drag = rb.drag;
        angularDrag = rb.angularDrag;
        // Bullet damps by (1 - d)^dt; the game's drag divides velocity by 1 + drag x dt each step.
        const double dt = step > 0 ? step : 0.02;
        auto damping = [dt](float d) {
            return d > 0 ? float(std::clamp(1 - std::pow(1 + double(d) * dt, -1 / dt), 0.0, 1.0)) : 0.f;
        };
        o.setDamping(damping(rb.drag), damping(rb.angularDrag));
    }
    if (rb.constraints != constraints) {  // Bullet starts with every axis free, as None
        constraints = rb.constraints;
        o.setLinearFactor(toBt(rb.constraints.linearFactor()));
        o.setAngularFactor(toBt(rb.constraints.angularFactor()));
    }
    return refilter;
}

bool BodyProxy::sync(btDiscreteDynamicsWorld& world, vec3 worldGravity, double step, Log& log) {
    Rigidbody& rb = *body;
    btRigidBody& o = *object;
    const bool inWorld = o.getBroadphaseHandle() != nullptr;
    bool refilter = applySettings(world, worldGravity, step, log);
    const int wantLayer = rb.gameObject()->layer();
    if (wantLayer != layer) {
        layer = wantLayer;
        refilter = true;
    }
    const Transform& t = rb.gameObject()->transform();
    const vec3 pos = t.position();
    const quat rot = t.rotation();
    if (!isFinite(pos) || !isFinite(rot)) {
        if (!poseWarned)
            log.warning("Rigidbody on {}: its position or rotation is not a finite number; physics keeps its last pose",
                        rb.gameObject()->path());
        poseWarned = true;
    } else if (pos != position || rot != rotation) {
        poseWarned = false;
        // Moved by code: a teleport, with no velocity from the jump.
        position = pos;
        rotation = rot;
        o.setWorldTransform(toBt(pos, rot));
        o.setInterpolationWorldTransform(o.getWorldTransform());
        if (inWorld) world.updateSingleAabb(&o);
        o.activate(true);
    }
    if (rb.movePosition_ || rb.moveRotation_) {
        // A kinematic body keeps its last pose as the interpolation start,
        // so Bullet gives it the velocity of the move.
        o.setWorldTransform(toBt(rb.movePosition_.value_or(position), rb.moveRotation_.value_or(rotation)));
        if (!kinematic) o.setInterpolationWorldTransform(o.getWorldTransform());
        o.activate(true);
    }
    return refilter;
}

}  // namespace engine
