#include "engine/nav/NavigationWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSceneGeometry.h"
#include "engine/nav/NavMeshSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int kInitialCapacity = 64;
// An agent this close to the end of its path has arrived, stopping
// distance or not: the crowd slows agents in proportion to the distance
// left, and would creep over the last few centimetres.
constexpr float kArrivalTolerance = 0.05f;
// Braking aims this much inside the stopping distance, so the agent is
// sure to come within it rather than creep up to its edge.
constexpr float kBrakeMargin = 0.05f;
// Slower than this the agent keeps its heading: the nudges agents give
// each other while standing would otherwise turn them about.
constexpr float kTurnSpeed = 0.1f;
// Up to this many neighbours an agent samples its velocities finely; with
// more, coarsely, so that its sampling costs about the same in a throng.
constexpr int kFineAvoidanceNeighbours = 3;
// A transform this far from where the world put it was moved by code.
constexpr float kMovedByCode = 1e-3f;

}  // namespace

NavigationWorld::NavigationWorld(Engine& engine) : engine_(engine) {}

NavigationWorld::~NavigationWorld() {
    for (NavMeshAgent* a : agents_) {
        a->world_ = nullptr;
        a->index_ = -1;
        a->slot_ = -1;
    }
}

// ---- Baking -------------------------------------------------------------------

bool NavigationWorld::bake(Scene& scene) {
    const NavMeshSettings* settings = scene.findComponent<NavMeshSettings>();
    const NavMeshBuildSettings build = settings ? settings->buildSettings() : NavMeshBuildSettings{};
    const LayerMask walkable = settings ? settings->walkableLayers : LayerMask::all();
    const LayerMask obstacles = settings ? settings->obstacleLayers : LayerMask::none();
    NavMeshGeometry geometry;
    NavMeshSceneGeometry::gather(scene, walkable, obstacles, geometry);
    return bake(geometry, build, "scene " + scene.name());
}

bool NavigationWorld::bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                           const std::string& source) {
    std::string error;
    std::unique_ptr<NavMesh> mesh = NavMeshBuilder::build(geometry, settings, error);
    if (!mesh) {
        engine_.log().error("Navigation mesh of {} not baked: {}", source, error);
        return false;
    }
    return install(std::move(mesh));
}

void NavigationWorld::clear() {
    for (NavMeshAgent* a : agents_) {
        a->slot_ = -1;
        a->warned_ = false;
    }
    crowd_.reset();
    mesh_.reset();
    ++meshVersion_;
}

bool NavigationWorld::install(std::unique_ptr<NavMesh> mesh) {
    clear();
    mesh_ = std::move(mesh);
    ++meshVersion_;
    const int capacity = std::max(kInitialCapacity, int(agents_.size()) * 2);
    crowd_ = std::make_unique<Crowd>(*mesh_, capacity, mesh_->settings().agentRadius);
    for (NavMeshAgent* a : agents_)
        if (!place(*a, feetOf(*a))) warnOffMesh(*a, feetOf(*a));
    return true;
}

void NavigationWorld::sceneLoaded(Scene& scene) {
    clear();
    if (scene.findComponent<NavMeshSettings>() || !agents_.empty()) bake(scene);
}

std::optional<vec3> NavigationWorld::samplePosition(vec3 position, float maxDistance) const {
    if (!mesh_ || !(maxDistance > 0)) return std::nullopt;
    std::optional<vec3> p = mesh_->nearestPoint(position, vec3(maxDistance));
    if (p && glm::distance(*p, position) > maxDistance) return std::nullopt;
    return p;
}

int NavigationWorld::agentsOnMesh() const {
    return int(std::count_if(agents_.begin(), agents_.end(), [](const NavMeshAgent* a) { return a->slot_ >= 0; }));
}

// ---- Agents in the crowd ----------------------------------------------------

void NavigationWorld::add(NavMeshAgent& agent) {
    if (agent.world_ == this) return;
    agent.world_ = this;
    agent.index_ = int(agents_.size());
    agent.slot_ = -1;
    agent.warned_ = false;
    agent.written_ = agent.transform()->position();
    agents_.push_back(&agent);
    // Without a mesh yet (a scene still loading) the bake places it.
    if (mesh_) place(agent, feetOf(agent));
}

void NavigationWorld::remove(NavMeshAgent& agent) {
    if (agent.world_ != this) return;
    unplace(agent);
    const int i = agent.index_;
    agents_[size_t(i)] = agents_.back();
    agents_[size_t(i)]->index_ = i;
    agents_.pop_back();
    agent.world_ = nullptr;
    agent.index_ = -1;
}

vec3 NavigationWorld::feetOf(const NavMeshAgent& agent) const {
    return agent.transform()->position() - vec3(0, agent.baseOffset, 0);
}

vec3 NavigationWorld::placementExtents(const NavMeshAgent& agent) const {
    const NavMeshBuildSettings& s = mesh_->settings();
    // The mesh keeps its agent radius clear of walls, so an agent standing
    // against one is that far off the mesh; search twice as far.
    const float r = 2.0f * std::max(agent.radius, s.agentRadius);
    return vec3(r, std::max(agent.height, s.agentHeight), r);
}

vec3 NavigationWorld::destinationExtents(const NavMeshAgent& agent) const {
    const NavMeshBuildSettings& s = mesh_->settings();
    // Farther than for placing: a goal on top of an obstacle or up a wall
    // still leads to the mesh beside it.
    const float r = std::max(4.0f * std::max(agent.radius, s.agentRadius), 2.0f);
    return vec3(r, std::max(2.0f * std::max(agent.height, s.agentHeight), 4.0f), r);
}

Crowd::AgentParams NavigationWorld::params(const NavMeshAgent& agent, float speed) const {
    Crowd::AgentParams p;
    p.radius = std::max(agent.radius, 0.0f);
    p.height = std::max(agent.height, 0.01f);
    p.speed = std::max(speed, 0.0f);
    p.acceleration = std::max(agent.acceleration, 0.0f);
    return p;
}

bool NavigationWorld::place(NavMeshAgent& agent, vec3 feet) {
    if (!mesh_ || !crowd_) return false;
    unsigned int polygon = 0;
    vec3 point;
    if (!mesh_->nearestPoint(feet, placementExtents(agent), polygon, point)) return false;
    unplace(agent);
    int slot = crowd_->add(point, params(agent, agent.speed));
    if (slot < 0) {
        rebuildCrowd(crowd_->capacity() * 2);
        slot = crowd_->add(point, params(agent, agent.speed));
    }
    if (slot < 0) return false;
    agent.slot_ = slot;
    agent.warned_ = false;
    Transform* t = agent.transform();
    t->setPosition(point + vec3(0, agent.baseOffset, 0));
    agent.written_ = t->position();
    sendToDestination(agent);
    return true;
}

void NavigationWorld::unplace(NavMeshAgent& agent) {
    if (agent.slot_ >= 0 && crowd_) crowd_->remove(agent.slot_);
    agent.slot_ = -1;
}

void NavigationWorld::rebuildCrowd(int capacity) {
    struct Moved {
        NavMeshAgent* agent;
        vec3 position;
        vec3 velocity;
    };
    std::vector<Moved> moved;
    for (NavMeshAgent* a : agents_)
        if (a->slot_ >= 0) moved.push_back({a, crowd_->position(a->slot_), crowd_->velocity(a->slot_)});
    crowd_ = std::make_unique<Crowd>(*mesh_, capacity, mesh_->settings().agentRadius);
    for (const Moved& m : moved) {
        m.agent->slot_ = crowd_->add(m.position, params(*m.agent, m.agent->speed));
        if (m.agent->slot_ < 0) continue;
        crowd_->setVelocity(m.agent->slot_, m.velocity);
        sendToDestination(*m.agent);
    }
}

void NavigationWorld::sendToDestination(NavMeshAgent& agent) {
    if (!agent.wantsDestination_ || agent.slot_ < 0) return;
    unsigned int polygon = 0;
    vec3 point;
    if (!mesh_->nearestPoint(agent.destination_, destinationExtents(agent), polygon, point)) {
        agent.wantsDestination_ = false;
        return;
    }
    agent.destination_ = point;
    agent.askedMesh_ = 0;
    crowd_->setTarget(agent.slot_, polygon, point);
}

bool NavigationWorld::setDestination(NavMeshAgent& agent, vec3 target) {
    if (!mesh_) {
        agent.wantsDestination_ = true;
        agent.destination_ = target;
        agent.askedMesh_ = 0;
        return false;
    }
    const vec3 extents = destinationExtents(agent);
    // The goal of the last call asked again (every step, say): the mesh is
    // not searched again and the path is kept.
    if (agent.askedMesh_ == meshVersion_ && agent.asked_ == target && agent.askedExtents_ == extents &&
        agent.wantsDestination_ && agent.slot_ >= 0 && crowd_->hasTarget(agent.slot_) &&
        glm::distance(crowd_->target(agent.slot_), agent.destination_) < 1e-3f)
        return true;
    unsigned int polygon = 0;
    vec3 point;
    if (!mesh_->nearestPoint(target, extents, polygon, point)) return false;
    agent.wantsDestination_ = true;
    agent.destination_ = point;
    agent.asked_ = target;
    agent.askedExtents_ = extents;
    agent.askedMesh_ = meshVersion_;
    if (agent.slot_ < 0) return false;
    // Asking again for the same goal (every frame, say) keeps the path.
    if (crowd_->hasTarget(agent.slot_) && glm::distance(crowd_->target(agent.slot_), point) < 1e-3f) return true;
    return crowd_->setTarget(agent.slot_, polygon, point);
}

void NavigationWorld::resetPath(NavMeshAgent& agent) {
    agent.wantsDestination_ = false;
    if (agent.slot_ < 0) return;
    crowd_->clearTarget(agent.slot_);
    crowd_->setVelocity(agent.slot_, vec3(0));
}

bool NavigationWorld::warp(NavMeshAgent& agent, vec3 position) {
    return place(agent, position - vec3(0, agent.baseOffset, 0));
}

bool NavigationWorld::hasPath(const NavMeshAgent& agent) const {
    return agent.slot_ >= 0 && agent.wantsDestination_ && crowd_->hasTarget(agent.slot_);
}

float NavigationWorld::remainingDistance(const NavMeshAgent& agent) const {
    if (!hasPath(agent)) return 0;
    return crowd_->remainingDistance(agent.slot_, std::numeric_limits<float>::infinity());
}

vec3 NavigationWorld::steeringTarget(const NavMeshAgent& agent) const {
    if (agent.slot_ < 0) return agent.transform()->position();
    return crowd_->steeringTarget(agent.slot_);
}

vec3 NavigationWorld::velocity(const NavMeshAgent& agent) const {
    return agent.slot_ >= 0 ? crowd_->velocity(agent.slot_) : vec3(0);
}

void NavigationWorld::warnOffMesh(NavMeshAgent& agent, vec3 feet) {
    if (agent.warned_) return;
    agent.warned_ = true;
    agent.written_ = agent.transform()->position();
    if (!mesh_)
        engine_.log().warning("NavMeshAgent on {}: the scene has no navigation mesh; the agent stays still",
                              agent.gameObject()->path());
    else
        engine_.log().warning(
            "NavMeshAgent on {}: not on the navigation mesh at ({:.2f}, {:.2f}, {:.2f}); the agent stays still "
            "until it is moved onto the mesh",
            agent.gameObject()->path(), feet.x, feet.y, feet.z);
}

// ---- The frame ----------------------------------------------------------------

void NavigationWorld::prepare(NavMeshAgent& agent) {
    Transform* t = agent.transform();
    const bool moved = glm::distance(t->position(), agent.written_) > kMovedByCode;
    if (agent.slot_ < 0) {
        // Off the mesh: try again when code has moved it, else warn once.
        if (agent.warned_ && !moved) return;
        agent.warned_ = false;
        if (!place(agent, feetOf(agent))) warnOffMesh(agent, feetOf(agent));
        return;
    }
    if (moved && !place(agent, feetOf(agent))) {
        unplace(agent);
        warnOffMesh(agent, feetOf(agent));
        return;
    }

    float limit = agent.isStopped ? 0.0f : std::max(agent.speed, 0.0f);
    if (limit > 0 && agent.wantsDestination_ && crowd_->hasTarget(agent.slot_)) {
        const float stop = std::max(agent.stoppingDistance, kArrivalTolerance);
        const float accel = std::max(agent.acceleration, 0.0f);
        const bool braking = agent.autoBraking && accel > 0;
        const float brakingDistance = braking ? limit * limit / (2 * accel) : 0.0f;
        const float remaining = crowd_->remainingDistance(agent.slot_, stop + brakingDistance);
        if (remaining <= stop) {
            limit = 0;
        } else if (braking) {
            const float aim = stop - std::min(kBrakeMargin, stop * 0.5f);
            const float brake = std::sqrt(2 * accel * (remaining - aim));
            // The crowd itself scales speed down over the last two radii of
            // a path; the limit is divided by that share so the slower of
            // the two brakes, not their product.
            const float share = std::clamp(remaining / (2 * std::max(agent.radius, 0.01f)), 1e-3f, 1.0f);
            limit = std::min(limit, brake / share);
        }
    }
    Crowd::AgentParams p = params(agent, limit);
    const int neighbours = crowd_->neighbourCount(agent.slot_);
    p.avoidOthers = neighbours > 0;
    p.coarseAvoidance = neighbours > kFineAvoidanceNeighbours;
    crowd_->setParams(agent.slot_, p);
    // The crowd only eases velocity towards its limit; a lower limit (speed
    // 0, stopped, arrived) takes hold at once.
    const vec3 v = crowd_->velocity(agent.slot_);
    const float speed = glm::length(v);
    if (speed > limit) crowd_->setVelocity(agent.slot_, speed > 0 ? v * (limit / speed) : vec3(0));
}

void NavigationWorld::writeBack(NavMeshAgent& agent, float dt) {
    Transform* t = agent.transform();
    t->setPosition(crowd_->position(agent.slot_) + vec3(0, agent.baseOffset, 0));
    agent.written_ = t->position();
    if (!agent.updateRotation) return;
    vec3 heading = crowd_->velocity(agent.slot_);
    heading.y = 0;
    if (glm::length(heading) < kTurnSpeed) return;
    t->setRotation(rotateTowards(t->rotation(), lookRotation(heading), agent.angularSpeed * dt));
}

void NavigationWorld::afterUpdate() {
    const float dt = float(engine_.time().deltaTime);
    for (size_t i = 0; i < agents_.size(); ++i) prepare(*agents_[i]);
    if (!crowd_ || dt <= 0) return;
    crowd_->update(dt);
    for (size_t i = 0; i < agents_.size(); ++i)
        if (agents_[i]->slot_ >= 0) writeBack(*agents_[i], dt);
}

}  // namespace engine
