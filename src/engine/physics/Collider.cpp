/*
 * Answers geometric questions about a collider and ties its lifetime to the physics world. Bounds,
 * triangles and closest point are computed afresh from worldShape, worldCenter and worldRotation,
 * so they follow the current transform and any subclass override. Enabling registers the collider
 * with the engine's PhysicsWorld service; disabling or destroying it takes it out again.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {

namespace {

constexpr int kSegments = 12;     // around a faceted sphere or capsule
constexpr int kCapRings = 3;      // latitude bands per half sphere

// For each axis and sign, n reaches the face centre while u and v are its half edges. For +Y, u
// lies along Z and v along X, and Z cross X is +Y, so both triangles face outwards.
void appendBox(vec3 c, quat r, vec3 h, std::vector<vec3>& out) {
    for (int a = 0; a < 3; ++a)
        for (float s : {1.f, -1.f}) {
            vec3 n(0), u(0), v(0);
            n[a] = s * h[a];
            u[(a + 1) % 3] = h[(a + 1) % 3];
            v[(a + 2) % 3] = h[(a + 2) % 3];
            if (s < 0) std::swap(u, v);  // keeps cross(u, v) pointing out
            const vec3 q[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
            for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(c + r * q[i]);
        }
}

// A sphere is a capsule with no straight part.
void appendRound(vec3 c, quat r, vec3 axis, float radius, float halfSegment, std::vector<vec3>& out) {
    // Works only for a positive unit vector along one coordinate axis; tilt has to come from r.
    const int a = axis.x != 0 ? 0 : axis.y != 0 ? 1 : 2;
    vec3 u(0), w(0);
    u[(a + 1) % 3] = 1;  // cross(u, w) == axis
    w[(a + 2) % 3] = 1;
    struct Ring {
        float along, across;
    };
    // Rings run from the top pole to the bottom one. A capsule has 8, its two equators bounding
    // the straight side; a sphere has 7, as the second equator would coincide with the first.
    std::vector<Ring> rings;
    for (int i = 0; i <= kCapRings; ++i) {
        const float lat = glm::half_pi<float>() * float(kCapRings - i) / kCapRings;
        rings.push_back({halfSegment + radius * std::sin(lat), radius * std::cos(lat)});
    }
    for (int i = halfSegment > 0 ? 0 : 1; i <= kCapRings; ++i) {
        const float lat = -glm::half_pi<float>() * float(i) / kCapRings;
        rings.push_back({-halfSegment + radius * std::sin(lat), radius * std::cos(lat)});
    }
    auto point = [&](const Ring& ring, int j) {
        // The modulo makes the last segment end on exactly the vertices the first began with, so
        // rounding opens no seam.
        const float phi = glm::two_pi<float>() * float(j % kSegments) / kSegments;
        return c + r * (axis * ring.along + ring.across * (u * std::cos(phi) + w * std::sin(phi)));
    };
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int j = 0; j < kSegments; ++j) {
            const vec3 p00 = point(rings[i], j), p01 = point(rings[i], j + 1);
            const vec3 p10 = point(rings[i + 1], j), p11 = point(rings[i + 1], j + 1);
            // At a pole one triangle of each quad has no area and is left out, so a sphere yields
            // 120 triangles instead of 144.
            if (rings[i + 1].across > 0) out.insert(out.end(), {p00, p10, p11});
            if (rings[i].across > 0) out.insert(out.end(), {p00, p11, p01});
        }
}

}  // namespace

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
}

vec3 Collider::worldCenter() const { return transform()->transformPoint(center); }

quat Collider::worldRotation() const { return transform()->rotation(); }

Bounds Collider::bounds() const {
    const ColliderShape s = worldShape();
    const vec3 c = worldCenter();
    const quat r = worldRotation();
    vec3 extent(0);
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        const glm::mat3 m = glm::mat3_cast(r);
        // Sums each rotated axis's reach: a box with half extents of 1 turned 45 degrees about Y
        // reaches about 1.414 along X and Z.
        for (int i = 0; i < 3; ++i) extent += glm::abs(m[i]) * s.halfExtents[i];
        break;
    }
    case ColliderShape::Kind::Sphere: extent = vec3(s.radius); break;
    case ColliderShape::Kind::Capsule:
        // The core segment's reach plus the radius on every side: upright, with radius 0.5 and
        // half segment 0.5, this gives (0.5, 1, 0.5).
        extent = glm::abs(r * s.axis()) * s.halfSegment() + vec3(s.radius);
        break;
    }
    return {c - extent, c + extent};
}

void Collider::appendTriangles(std::vector<vec3>& out) const {
    const ColliderShape s = worldShape();
    const vec3 c = worldCenter();
    const quat r = worldRotation();
    switch (s.kind) {
    case ColliderShape::Kind::Box: appendBox(c, r, s.halfExtents, out); break;
    case ColliderShape::Kind::Sphere: appendRound(c, r, kUp, s.radius, 0, out); break;
    case ColliderShape::Kind::Capsule: appendRound(c, r, s.axis(), s.radius, s.halfSegment(), out); break;
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    // While registered, the world's own assignment decides, null meaning static. Otherwise the
    // search climbs from this object, passing over inactive or disabled bodies.
    if (proxy_) return proxy_->body ? proxy_->body->body : nullptr;
    for (const Transform* t = transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

// Works in the shape's unrotated frame, so a box needs just a clamp. A capsule first picks the
// nearest point on its core segment, then treats that as a ball's centre: radius 0.5, half segment
// 0.5 along Y and local point (2, 0.25, 0) give (0.5, 0.25, 0). A point inside comes back as
// itself.
vec3 Collider::closestPoint(vec3 p) const {
    const ColliderShape s = worldShape();
    const vec3 c = worldCenter();
    const quat r = worldRotation();
    const vec3 local = glm::inverse(r) * (p - c);
    vec3 nearest = local;
    auto ontoBall = [&](vec3 centre, float radius) {
        const vec3 d = local - centre;
        const float len = glm::length(d);
        // A point at the centre takes the first branch, so the division never sees a zero length.
        nearest = len <= radius ? local : centre + d * (radius / len);
    };
    switch (s.kind) {
    case ColliderShape::Kind::Box: nearest = glm::clamp(local, -s.halfExtents, s.halfExtents); break;
    case ColliderShape::Kind::Sphere: ontoBall(vec3(0), s.radius); break;
    case ColliderShape::Kind::Capsule: {
        const float h = s.halfSegment();
        ontoBall(s.axis() * glm::clamp(glm::dot(local, s.axis()), -h, h), s.radius);
        break;
    }
    }
    return c + r * nearest;
}

void Collider::onEnable() {
    if (PhysicsWorld* world = engine().service<PhysicsWorld>()) {
        world->addCollider(*this);
        return;
    }
    // The flag outlives disabling, so switching the collider on and off warns just once.
    if (!warned_) {
        warned_ = true;
        const TypeInfo* type = TypeRegistry::instance().find(*this);
        log().warning("{} on {}: the engine has no PhysicsWorld service, so this collider takes no part in physics",
                      type ? type->name : "Collider", gameObject()->path());
    }
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

}  // namespace engine
