/*
 * Builds Bullet shapes from collider dimensions and tells how a collider takes part in simulation.
 */
#include "engine/physics/PhysicsProxy.h"

#include "engine/physics/BodyProxy.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bullet keeps a collision margin inside boxes; a margin wider than a thin
// box's half thickness would turn it inside out.
constexpr float kBoxMargin = 0.04f;
constexpr float kSmallest = 1e-4f;

}  // namespace

// A character controller is reported as such even if a body is set; a collider with neither is
// static.
Mobility PhysicsProxy::mobility() const {
    if (controller) return Mobility::Controller;
    if (body) return body->mobility();
    return Mobility::Static;
}

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& given) {
    ColliderShape shape = given;
    // NaN or infinity becomes a tiny size, as the max() calls below would not reliably replace it.
    auto finite = [](float v) { return std::isfinite(v) ? v : kSmallest; };
    shape.radius = finite(shape.radius);
    shape.height = finite(shape.height);
    for (int i = 0; i < 3; ++i) shape.halfExtents[i] = finite(shape.halfExtents[i]);
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        const vec3 half = glm::max(glm::abs(shape.halfExtents), vec3(kSmallest));
        auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
        // A 0.5 m half extent keeps the 0.04 margin; one of 0.02 gets 0.005, a quarter of it.
        box->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
        return box;
    }
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(std::abs(shape.radius), kSmallest));
    case ColliderShape::Kind::Capsule: {
        const float r = std::max(std::abs(shape.radius), kSmallest);
        // Bullet's capsule length leaves out the caps: height 2 with radius 0.5 gives 1, and a
        // height below the diameter gives 0, a sphere.
        const float cylinder = std::max(std::abs(shape.height) - 2 * r, 0.f);
        switch (shape.direction) {
        case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case CapsuleDirection::Y: return std::make_unique<btCapsuleShape>(r, cylinder);
        case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        }
    }
    }
    return std::make_unique<btSphereShape>(kSmallest);
}

}  // namespace engine
