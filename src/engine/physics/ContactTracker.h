#pragma once
// ContactTracker: after each physics step, finds the pairs of colliders that
// touch (from Bullet's contact manifolds and the character controllers' last
// moves), compares them with the pairs of the step before, and calls the
// trigger and collision hooks for what changed.
//
// Order: trigger exits, then trigger enters, then collision enters; within
// each, events by the scene order of the earliest object involved, and the
// objects of one event in scene order (the persistent scene's first), each
// object's components in their order. Before every call both colliders are
// checked to be still in the world, so a hook may disable or destroy
// anything.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

#include <cstdint>
#include <vector>

class btDispatcher;

namespace engine {

class Collider;
class Component;
class GameObject;
class PhysicsWorld;
struct PhysicsProxy;

class ContactTracker {
public:
    // Collects this step's pairs and calls the hooks of the changes.
    void update(PhysicsWorld& world, btDispatcher& dispatcher);
    // Drops every pair with this collider registration, without events.
    void forget(uint64_t colliderId);
    // Number of pairs touching as of the last step (triggers and solids).
    size_t pairCount() const { return triggers_.size() + contacts_.size(); }

private:
    // Two colliders, the lower registration id first.
    struct Key {
        uint64_t a = 0, b = 0;
        friend bool operator==(const Key&, const Key&) = default;
        friend bool operator<(const Key& x, const Key& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
    };
    // One touching point of a solid pair, seen from side a.
    struct Point {
        Key key;
        ContactPoint contact;  // normal from b towards a
        uint32_t order = 0;    // arrival this step, to keep a pair's points in manifold order
    };
    enum class Kind : uint8_t { TriggerExit, TriggerEnter, CollisionEnter };
    // One side of an event, captured when the event is found.
    struct Side {
        Ref<Collider> collider;
        uint64_t id = 0;
        Ref<GameObject> object;      // the collider's object
        Ref<GameObject> bodyObject;  // the rigid body's object when not the collider's own
        Ref<Rigidbody> body;
        vec3 velocity{0};            // before the step, m/s
        uint64_t rank = 0;           // scene order of object, and of bodyObject
        uint64_t bodyRank = 0;
    };
    struct Event {
        Kind kind;
        Side a, b;
        size_t firstPoint = 0, pointCount = 0;  // into eventPoints_
        uint64_t rank = 0;                       // scene order of its earliest object
    };

    void collect(PhysicsWorld& world, btDispatcher& dispatcher);
    void diff(PhysicsWorld& world);
    Side side(PhysicsWorld& world, uint64_t id) const;
    void rankEvents(PhysicsWorld& world);
    void fire(const Event& e);
    // Fills c for one side of e, reusing its contact list.
    void collisionFor(const Event& e, bool forA, Collision& c) const;
    static bool inWorld(const Side& s);

    std::vector<Key> triggers_;       // trigger pairs overlapping as of the last step
    std::vector<Key> contacts_;       // solid pairs touching as of the last step
    std::vector<Key> nowTriggers_;    // this step's, being built
    std::vector<Point> nowPoints_;    // this step's solid contacts, being built
    std::vector<Key> nowContacts_;
    std::vector<Event> events_;
    std::vector<Event> firing_;       // this step's events while their hooks run
    std::vector<ContactPoint> eventPoints_;
    std::vector<Ref<Component>> components_;  // the receiving object's, while its hooks run
    // What onCollisionEnter is told, per side; kept so their contact lists keep their capacity.
    Collision collisionA_, collisionB_;
};

}  // namespace engine
