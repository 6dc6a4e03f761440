#pragma once
// PhysicsWorld: the engine service that runs physics on Bullet.
//
// Each physics step (Engine frame, step 3) it
//   1. takes in what code changed since the last step: transforms moved by
//      code (teleports, kinematic movers, the game's own movers), colliders
//      and bodies added, removed, reshaped, re-layered or re-parented, and
//      changed rigid body settings;
//   2. advances the simulation by one fixed step;
//   3. writes the poses of simulated bodies back to their transforms;
//   4. compares the pairs of colliders touching now with those of the last
//      step and calls onTriggerExit, onTriggerEnter and onCollisionEnter on
//      the components of both objects, and of the object holding the rigid
//      body when a collider is its child.
// Events come only for pairs in which at least one side moves with a rigid
// body or is a character controller, and whose layers collide. A collider
// that is disabled, deactivated or destroyed leaves the world at once: it
// is gone from queries and gets no events after that, not even an exit.
//
// Queries see the world as of the last step, plus colliders added since
// (at their current pose); syncTransforms() brings in moved transforms now.
//
// Solid colliders on a body's children collide by the layer of the body's
// object; queries and trigger events use each collider's own layer.

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class btCollisionObject;

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
struct BodyProxy;
struct PhysicsProxy;

class PhysicsWorld : public EngineService {
public:
    // Every layer except "Ignore Raycast" (layer 2).
    static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The world learns its engine from the first component that joins it;
    // with the engine given, layer errors are logged before that too.
    PhysicsWorld();
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- Settings
    // Acceleration of bodies that use gravity, m/s^2.
    vec3 gravity() const { return gravity_; }
    void setGravity(vec3 g);
    // Whether colliders on layers a and b meet (both ways); all pairs do at first.
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);
    // What QueryTriggers::UseGlobal means.
    bool queriesHitTriggers = true;

    // ---- Queries
    // The nearest collider along the ray within maxDistance; direction need
    // not be unit length. A ray starting inside a collider does not hit it.
    std::optional<RaycastHit> raycast(vec3 origin, vec3 direction, float maxDistance = kInfinity,
                                      LayerMask mask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(vec3 origin, vec3 direction, float maxDistance = kInfinity,
                                       LayerMask mask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider touching or inside the sphere, in the order they joined the world.
    std::vector<Ref<Collider>> overlapSphere(vec3 center, float radius, LayerMask mask = LayerMask::all(),
                                             QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Takes transforms moved by code into physics now rather than at the next step.
    void syncTransforms();

    // ---- Engine side
    void physicsStep(double fixedDt) override;
    // Components call these from onEnable and onDisable.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    // Every collider in the world (enabled, on an active object), in the order they joined.
    std::vector<Collider*> colliders() const;
    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }

private:
    friend class CharacterController;
    friend class ContactTracker;
    friend class PairFilter;
    friend class PhysicsQuery;
    struct Bullet;

    // Placement and poses.
    void flushFresh();
    void sync();
    void syncCollider(PhysicsProxy& p);
    void writeBack();
    BodyProxy* findBody(const Collider& c) const;
    void detach(PhysicsProxy& p);
    void attach(PhysicsProxy& p);
    void refreshFilters();

    bool hitsTriggers(QueryTriggers triggers) const;
    PhysicsProxy* proxyOf(const btCollisionObject* object, int childIndex) const;
    // For the character controller: the nearest solid collider that its own
    // shape meets moving from -> to (shape centres), and the push out of the
    // deepest solid collider it overlaps at its object's current Bullet pose.
    std::optional<RaycastHit> sweep(const PhysicsProxy& self, vec3 from, vec3 to);
    vec3 penetration(const PhysicsProxy& self);
    // Places a controller's own object at a new centre.
    void moveObject(PhysicsProxy& self, vec3 position);

    std::unique_ptr<Bullet> bt_;   // the Bullet world and what it runs on
    Engine* engine_ = nullptr;     // from the constructor or the first component that joined
    double lastStep_ = 0.02;       // seconds, the fixed step drag is converted for
    vec3 gravity_{0, -9.81f, 0};   // m/s^2
    std::array<uint32_t, 32> layerMatrix_;  // bit b of entry a: layers a and b collide
    bool filtersDirty_ = false;    // pairs must be filtered again (layers, kinematic switches)
    bool anyFresh_ = false;        // something joined since the last sync
    uint64_t nextId_ = 1;          // registration ids, for stable order
    std::vector<std::unique_ptr<PhysicsProxy>> colliders_;  // registration order, so sorted by id
    std::vector<std::unique_ptr<BodyProxy>> bodies_;        // registration order
    std::unordered_map<const GameObject*, BodyProxy*> bodyByObject_;  // which objects hold a body
    std::vector<CharacterController*> controllers_;  // their last moves' touches are contacts
    std::vector<RaycastHit> rayHits_;  // raycast's scratch, kept for its capacity
    ContactTracker tracker_;
};

}  // namespace engine
