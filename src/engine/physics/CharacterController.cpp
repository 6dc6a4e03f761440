#include "engine/physics/CharacterController.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kSlideIterations = 4;
constexpr int kPushOutIterations = 4;
constexpr float kTiny = 1e-6f;

}  // namespace

ColliderShape CharacterController::worldShape() const {
    return ColliderShape::capsule(transform()->lossyScale(), radius, height, CapsuleDirection::Y);
}

void CharacterController::touch(Collider* other, vec3 point, vec3 normal) {
    for (const Touch& t : touches_)
        if (t.collider.get() == other) return;
    touches_.push_back({other, point, normal});
}

vec3 CharacterController::slide(vec3 from, vec3 offset, bool sideways, uint8_t& flags) {
    const float skin = std::max(skinWidth, 1e-4f);
    const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f))) - 1e-4f;
    const vec3 wanted = offset;
    vec3 pos = from;
    vec3 remaining = offset;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(remaining);
        if (length < kTiny) break;
        std::optional<RaycastHit> hit = world_->sweep(*proxy_, pos, pos + remaining);
        if (!hit) {
            pos += remaining;
            break;
        }
        const vec3 dir = remaining / length;
        vec3 n = hit->normal;
        if (glm::dot(n, dir) > 0) n = -n;  // always against the motion
        const float travel = std::max(hit->distance - skin, 0.f);
        // Backing off along the motion leaves less than the skin across a
        // glancing surface; make up the rest along its normal.
        pos += dir * travel + n * (skin * (1 - std::abs(glm::dot(dir, n))));
        touch(hit->collider.get(), hit->point, n);
        const bool ground = n.y >= walkable;
        if (ground && !sideways) flags |= CollisionBelow;
        if (!ground) {
            if (sideways || n.y > -walkable) flags |= CollisionSides;
            else flags |= CollisionAbove;
        }
        if (sideways && !ground) {
            // A wall: slide along it without being lifted or pressed down.
            const vec3 flat(n.x, 0, n.z);
            if (glm::length(flat) < kTiny) break;
            n = glm::normalize(flat);
        }
        remaining -= dir * travel;
        remaining -= n * glm::dot(remaining, n);
        if (glm::dot(remaining, wanted) <= 0) break;  // would turn back: stop instead of jittering
    }
    return pos;
}

uint8_t CharacterController::move(vec3 offset) {
    touches_.clear();
    const double dt = time().deltaTime;
    const vec3 before = transform()->position();
    if (!isFinite(offset)) {
        log().error("CharacterController.move on {}: the offset ({}, {}, {}) is not a finite vector", gameObject()->path(),
                    offset.x, offset.y, offset.z);
        return flags_ = CollisionNone;
    }
    if (!world_ || !proxy_ || !proxy_->object) {
        // Not in a world (no physics service, or disabled): nothing to collide with.
        transform()->setPosition(before + offset);
        velocity_ = dt > 0 ? offset / float(dt) : vec3(0);
        grounded_ = false;
        return flags_ = CollisionNone;
    }
    world_->flushFresh();
    if (!(worldShape() == proxy_->shape) || worldCenter() != proxy_->position) world_->syncCollider(*proxy_);

    const float skin = std::max(skinWidth, 1e-4f);
    const float walkable = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f))) - 1e-4f;
    const vec3 start = worldCenter();
    vec3 pos = start;
    uint8_t flags = CollisionNone;

    // Out of anything that moved into it since the last move.
    for (int i = 0; i < kPushOutIterations; ++i) {
        const vec3 push = world_->penetration(*proxy_);
        if (glm::dot(push, push) < kTiny * kTiny) break;
        pos += push + glm::normalize(push) * skin * 0.5f;
        world_->moveObject(*proxy_, pos);
    }

    const float rise = std::max(offset.y, 0.f);
    const float fall = std::max(-offset.y, 0.f);
    const vec3 side(offset.x, 0, offset.z);
    const bool sideways = glm::length(side) > kTiny;
    const float step = grounded_ && sideways ? std::clamp(stepOffset, 0.f, worldShape().height) : 0.f;

    // Up: the step offset and any rise, stopped by a ceiling.
    float climbed = 0;
    if (step + rise > 0) {
        const float up = step + rise;
        std::optional<RaycastHit> hit = world_->sweep(*proxy_, pos, pos + kUp * up);
        climbed = hit ? std::max(hit->distance - skin, 0.f) : up;
        if (hit && rise > 0 && climbed < up) {
            flags |= CollisionAbove;
            touch(hit->collider.get(), hit->point, -kUp);
        }
        pos.y += climbed;
    }
    const float stepped = std::min(climbed, step);

    // Sideways, sliding along walls.
    if (sideways) pos = slide(pos, side, true, flags);

    // Down: the step taken back and any fall; a little further finds the
    // ground it stands on without moving it there.
    const float down = stepped + fall;
    std::optional<RaycastHit> ground = world_->sweep(*proxy_, pos, pos - kUp * (down + 2 * skin));
    if (ground) {
        vec3 n = ground->normal;
        if (n.y < 0) n = -n;
        if (n.y >= walkable) {
            pos.y -= std::clamp(ground->distance - skin, 0.f, down);
            flags |= CollisionBelow;
            touch(ground->collider.get(), ground->point, n);
        } else {
            pos = slide(pos, -kUp * down, false, flags);
        }
    } else {
        pos.y -= down;
    }

    const vec3 moved = pos - start;
    transform()->setPosition(before + moved);
    world_->moveObject(*proxy_, worldCenter());
    velocity_ = dt > 0 ? (transform()->position() - before) / float(dt) : vec3(0);
    grounded_ = flags & CollisionBelow;
    return flags_ = flags;
}

}  // namespace engine
