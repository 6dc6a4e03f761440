#pragma once
// CharacterController: an upright capsule moved by code with move(offset)
// instead of by forces. A move slides along the solid colliders in the way,
// climbs steps up to stepOffset, does not walk up slopes steeper than
// slopeLimit, and stays where it is when it cannot move. It is a solid
// collider for others (rays hit it, bodies bump into it) and, like a rigid
// body, it enters trigger volumes and reports collisions with what it
// touches.
//
// A move is split in three passes: up by the step offset (only when it was
// grounded and moves sideways) and any upward part of the offset, then
// sideways with sliding, then down by the step offset and any downward part.
// The down pass landing on ground no steeper than slopeLimit makes it
// grounded.

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace engine {

// What the last move touched; bit flags.
enum CollisionFlags : uint8_t {
    CollisionNone = 0,
    CollisionSides = 1,  // something it cannot walk on, on the way
    CollisionAbove = 2,  // a ceiling, on the way up
    CollisionBelow = 4,  // walkable ground under it
};

class CharacterController : public Collider {
public:
    float radius = 0.5f;      // metres, before the object's scale
    float height = 2;         // end to end, caps included, metres, before scale
    float stepOffset = 0.3f;  // highest step it climbs without jumping, metres
    float slopeLimit = 45;    // steepest ground it walks up, degrees from flat
    float skinWidth = 0.02f;  // gap it keeps from surfaces, metres

    ColliderShape worldShape() const override;
    // Always upright, whatever the object's rotation.
    quat worldRotation() const override { return quat(1, 0, 0, 0); }

    // Moves by offset (world space, metres) and reports what it touched.
    uint8_t move(vec3 offset);
    // On walkable ground after the last move.
    bool isGrounded() const { return grounded_; }
    // What the last move touched.
    uint8_t collisionFlags() const { return flags_; }
    // Distance the last move really went, divided by the frame time, m/s.
    vec3 velocity() const { return velocity_; }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    // A solid collider touched by the last move.
    struct Touch {
        Ref<Collider> collider;  // may have left the world since
        vec3 point;              // world position, metres
        vec3 normal;             // pointing from it towards the controller
    };
    // Moves the capsule centre from `from` by offset, sliding along what it
    // meets (walls only sideways when sideways), and returns where it ends.
    vec3 slide(vec3 from, vec3 offset, bool sideways, uint8_t& flags);
    // Notes other as touched by this move (once).
    void touch(Collider* other, vec3 point, vec3 normal);

    bool grounded_ = false;          // the last move ended on walkable ground
    uint8_t flags_ = CollisionNone;  // CollisionFlags of the last move
    vec3 velocity_{0};               // m/s, of the last move
    std::vector<Touch> touches_;     // the last move's, which physics reports as contacts
};

template <>
inline void registerType<CharacterController>() {
    reflect<CharacterController>("CharacterController")
        .field("center", &CharacterController::center)
        .field("radius", &CharacterController::radius)
        .field("height", &CharacterController::height)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("skinWidth", &CharacterController::skinWidth);
}

}  // namespace engine
