/*
 * Runs ray, contact and convex sweep tests in Bullet and turns the results into engine colliders.
 * Each query passes a local callback that filters twice: mayAccept() prunes whole objects in the
 * broadphase, then addSingleResult() resolves the exact collider and asks accepts() again, which
 * the children of a body's compound need. The nearest-hit ray and the sweep narrow the search
 * through Bullet's closest hit fraction, while the contact tests gather or compare the points
 * reported.
 */
#include "engine/physics/PhysicsQuery.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

namespace {

// The collider a Bullet result names: compound children come with their index.
int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Broadphase pruning shared by the callbacks: own objects can be judged at
// once, bodies only child by child.
bool mayAccept(const PhysicsQuery& q, const PhysicsQuery::Filter& f, const btBroadphaseProxy* proxy) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kColliderObject) return q.accepts(*static_cast<const PhysicsProxy*>(o->getUserPointer()), f);
    // A body's user pointer is not a PhysicsProxy, so the body is let through here and its
    // children are judged when hit.
    return o->getUserIndex() == kBodyObject;
}

}  // namespace

bool PhysicsQuery::accepts(const PhysicsProxy& p, const Filter& f) const {
    if (p.trigger && !f.triggers) return false;
    if (!f.mask.contains(p.layer)) return false;
    if (f.collidesWith >= 0 && !world_.layersCollide(f.collidesWith, p.layer)) return false;
    if (f.ignore && p.collider->transform()->isChildOf(f.ignore)) return false;
    return true;
}

// gameObject is the collider's own object, bodyObject that of the rigid body moving it; without a
// body both are the same.
RaycastHit PhysicsQuery::hitOf(const PhysicsProxy& p, vec3 point, vec3 normal, float distance) {
    RaycastHit h;
    h.collider = p.collider;
    h.gameObject = p.collider->gameObject();
    if (p.body) {
        h.rigidbody = p.body->body;
        h.bodyObject = p.body->body->gameObject();
    } else {
        h.bodyObject = p.collider->gameObject();
    }
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    return h;
}

void PhysicsQuery::ray(vec3 from, vec3 to, const Filter& f, bool all, std::vector<RaycastHit>& out) const {
    struct Callback : btCollisionWorld::RayResultCallback {
        const PhysicsQuery& q;
        const Filter& f;
        bool all;
        vec3 from, to;
        std::vector<RaycastHit>& out;
        size_t first;  // where this query's hits start in out
        Callback(const PhysicsQuery& q, const Filter& f, bool all, vec3 from, vec3 to, std::vector<RaycastHit>& out)
            : q(q), f(f), all(all), from(from), to(to), out(out), first(out.size()) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return mayAccept(q, f, proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const PhysicsProxy* p = q.world_.proxyOf(r.m_collisionObject, childOf(r.m_localShapeInfo));
            // Returning the unchanged fraction ignores the hit without shortening the ray, so
            // colliders behind a rejected one are still found.
            if (!p || !q.accepts(*p, f)) return m_closestHitFraction;
            // A normal given in the object's space is only rotated, since a direction has no
            // position.
            const vec3 n = toGlm(normalInWorldSpace ? r.m_hitNormalLocal
                                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
            const float t = r.m_hitFraction;
            // The fraction runs from 0 to 1 along the ray: 0.25 of a 20 m ray is 5 m.
            RaycastHit h = hitOf(*p, glm::mix(from, to, t), glm::normalize(n), t * glm::length(to - from));
            m_collisionObject = r.m_collisionObject;
            // When collecting all hits the fraction is left alone, since lowering it would cut off
            // farther colliders.
            if (all) {
                out.push_back(std::move(h));
                return m_closestHitFraction;
            }
            // The nearest hit has one slot at first, replaced as nearer ones come, so entries the
            // caller already had in out stay untouched.
            if (out.size() == first) out.push_back(std::move(h));
            else out[first] = std::move(h);
            m_closestHitFraction = t;
            return t;
        }
    } cb(*this, f, all, from, to, out);
    bullet_.rayTest(toBt(from), toBt(to), cb);
    // Bullet reports hits in no promised distance order; only this query's part of out is sorted.
    if (all)
        std::stable_sort(out.begin() + long(cb.first), out.end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

void PhysicsQuery::overlap(btCollisionObject& probe, const Filter& f, std::vector<PhysicsProxy*>& out) const {
    struct Callback : btCollisionWorld::ContactResultCallback {
        const PhysicsQuery& q;
        const Filter& f;
        const btCollisionObject* probe;
        std::vector<PhysicsProxy*>& out;
        Callback(const PhysicsQuery& q, const Filter& f, const btCollisionObject* probe, std::vector<PhysicsProxy*>& out)
            : q(q), f(f), probe(probe), out(out) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return mayAccept(q, f, proxy); }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Bullet may pass the probe as either of the two objects.
            const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
            PhysicsProxy* p = q.world_.proxyOf(other->getCollisionObject(), other->m_index);
            // One collider can give several contact points, so it is added only if not yet in out,
            // entries from before the call included.
            if (p && q.accepts(*p, f) && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
            return 0;
        }
    };
    const size_t first = out.size();
    Callback cb(*this, f, &probe, out);
    bullet_.contactTest(&probe, cb);
    std::sort(out.begin() + long(first), out.end(), [](const PhysicsProxy* a, const PhysicsProxy* b) { return a->id < b->id; });
}

std::optional<RaycastHit> PhysicsQuery::sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                              const Filter& f) const {
    struct Callback : btCollisionWorld::ConvexResultCallback {
        const PhysicsQuery& q;
        const Filter& f;
        std::optional<RaycastHit> best;
        float length;
        Callback(const PhysicsQuery& q, const Filter& f, float length) : q(q), f(f), length(length) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return mayAccept(q, f, proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const PhysicsProxy* p = q.world_.proxyOf(r.m_hitCollisionObject, childOf(r.m_localShapeInfo));
            // Hits farther than the best so far are dropped, so best and the fraction keep
            // describing the same hit.
            if (!p || !q.accepts(*p, f) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
            const vec3 n = toGlm(normalInWorldSpace ? r.m_hitNormalLocal
                                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
            // Despite its name, m_hitPointLocal is in world space for a convex sweep, so it needs
            // no transform.
            best = hitOf(*p, toGlm(r.m_hitPointLocal), glm::normalize(n), r.m_hitFraction * length);
            m_closestHitFraction = r.m_hitFraction;
            return r.m_hitFraction;
        }
    } cb(*this, f, (to.getOrigin() - from.getOrigin()).length());
    bullet_.convexSweepTest(&shape, from, to, cb);
    return cb.best;
}

vec3 PhysicsQuery::penetration(btCollisionObject& probe, const Filter& f) const {
    struct Callback : btCollisionWorld::ContactResultCallback {
        const PhysicsQuery& q;
        const Filter& f;
        const btCollisionObject* probe;
        // Starting at 0 leaves out points that merely touch or are apart, and gives a zero push
        // when nothing overlaps.
        float deepest = 0;
        vec3 push{0};
        Callback(const PhysicsQuery& q, const Filter& f, const btCollisionObject* probe) : q(q), f(f), probe(probe) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // A probe that is itself in the world must not meet itself.
            return o != probe && mayAccept(q, f, proxy);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            const bool probeIsA = w0->getCollisionObject() == probe;
            const btCollisionObjectWrapper* other = probeIsA ? w1 : w0;
            const PhysicsProxy* p = q.world_.proxyOf(other->getCollisionObject(), other->m_index);
            // Distance is negative in overlap: -0.03 gives a depth of 0.03, and the push becomes
            // the normal times 0.03.
            const float depth = -cp.getDistance();
            if (!p || !q.accepts(*p, f) || depth <= deepest) return 0;
            // Bullet's normal points from B towards A.
            const vec3 n = toGlm(cp.m_normalWorldOnB) * (probeIsA ? 1.f : -1.f);
            deepest = depth;
            // A deeper point replaces the earlier push instead of adding to it, so one call
            // answers for one contact; a probe inside several colliders may need more calls.
            push = n * depth;
            return 0;
        }
    } cb(*this, f, &probe);
    bullet_.contactTest(&probe, cb);
    return cb.push;
}

}  // namespace engine
