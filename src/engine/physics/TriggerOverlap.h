#pragma once
// TriggerOverlap: the narrow phase for a trigger sphere and a box. A
// trigger only asks whether the two overlap, so this tests that exactly,
// closest point on the box against the sphere's radius, in place of the
// general convex solver Bullet runs for every sphere and box (a crowd of
// rats, each hitbox resting on the floor, paid for that every step).
// Pairs where both sides respond to contacts keep Bullet's own algorithm.

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace engine {

class TriggerSphereBoxFunc : public btCollisionAlgorithmCreateFunc {
public:
    // solid: what Bullet would use for the pair otherwise.
    explicit TriggerSphereBoxFunc(btCollisionAlgorithmCreateFunc* solid) : solid_(solid) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;

private:
    btCollisionAlgorithmCreateFunc* solid_;
};

}  // namespace engine
