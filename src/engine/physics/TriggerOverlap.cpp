/*
 * Tests a sphere against a box by the closest point on the box and reports at most one contact a
 * step. The create function decides for each pair: when both sides respond to contacts it passes
 * the pair to Bullet's algorithm, otherwise it builds the one here. The test runs in the box's own
 * frame, and its result is turned back into world space for Bullet.
 */
#include "engine/physics/TriggerOverlap.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

class TriggerSphereBox : public btCollisionAlgorithm {
public:
    // The manifold is taken from the dispatcher once and given back in the destructor, so it lives
    // as long as the algorithm does.
    TriggerSphereBox(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObject* body0,
                     const btCollisionObject* body1)
        : btCollisionAlgorithm(ci), manifold_(m_dispatcher->getNewManifold(body0, body1)) {}

    ~TriggerSphereBox() override { m_dispatcher->releaseManifold(manifold_); }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        // The pair can come in either order. The order is remembered because the contact's normal
        // and point depend on it.
        const bool sphereFirst = body0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
        const btCollisionObjectWrapper* sphereSide = sphereFirst ? body0 : body1;
        const btCollisionObjectWrapper* boxSide = sphereFirst ? body1 : body0;
        const auto* sphere = static_cast<const btSphereShape*>(sphereSide->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(boxSide->getCollisionShape());
        const btScalar radius = sphere->getRadius();
        const btVector3 half = box->getHalfExtentsWithMargin();
        const btTransform& boxPose = boxSide->getWorldTransform();
        const btVector3 centre = sphereSide->getWorldTransform().getOrigin();
        // In its own frame the box is centred on the origin with its sides along the axes, so
        // clamping each coordinate gives the closest point.
        const btVector3 local = boxPose.invXform(centre);

        // Only this step's answer matters to a trigger: no points carried over.
        manifold_->clearManifold();
        result->setPersistentManifold(manifold_);
        btVector3 closest(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                          std::clamp(local.z(), -half.z(), half.z()));
        btVector3 normalLocal;  // from the box towards the sphere
        btScalar distance;
        const btVector3 out = local - closest;
        // Zero when the centre is inside the box or on its surface, where there is no direction to
        // divide out.
        if (out.length2() > 0) {
            const btScalar d = out.length();
            normalLocal = out / d;
            // With half extents of 1, a centre at (2, 0, 0) and radius 0.5, d is 1 and the gap is
            // 0.5.
            distance = d - radius;
        } else {
            // The centre is inside the box: out through the nearest face.
            int axis = 0;
            // With half extents of 1, a centre at (0.7, 0, -0.2) and radius 0.5, the depths are
            // 0.3, 1 and 0.8: x wins, and the distance is -0.8.
            btScalar depth = half[0] - std::abs(local[0]);
            for (int i = 1; i < 3; ++i)
                if (half[i] - std::abs(local[i]) < depth) {
                    depth = half[i] - std::abs(local[i]);
                    axis = i;
                }
            normalLocal.setValue(0, 0, 0);
            normalLocal[axis] = local[axis] < 0 ? -1 : 1;
            closest[axis] = normalLocal[axis] * half[axis];
            distance = -depth - radius;
        }
        // A gap up to the threshold still gives a point, with a positive distance. Beyond it the
        // manifold stays empty.
        if (distance > manifold_->getContactBreakingThreshold()) return;
        const btVector3 normal = boxPose.getBasis() * normalLocal;
        // Bullet wants the normal on body 1, pointing at body 0, and the point on body 1.
        if (sphereFirst)
            result->addContactPoint(normal, boxPose * closest, distance);
        else
            result->addContactPoint(-normal, centre - normal * radius, distance);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // The whole step, meaning no earlier hit is reported.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(manifold_); }

private:
    btPersistentManifold* manifold_;
};

}  // namespace

btCollisionAlgorithm* TriggerSphereBoxFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                     const btCollisionObjectWrapper* body0,
                                                                     const btCollisionObjectWrapper* body1) {
    if (body0->getCollisionObject()->hasContactResponse() && body1->getCollisionObject()->hasContactResponse())
        return solid_->CreateCollisionAlgorithm(ci, body0, body1);
    // The memory comes from the dispatcher, so the object is built in place there.
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerSphereBox));
    return new (memory) TriggerSphereBox(ci, body0->getCollisionObject(), body1->getCollisionObject());
}

}  // namespace engine
