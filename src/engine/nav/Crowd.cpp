#include "engine/nav/Crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <limits>

namespace engine {

namespace {

constexpr int kMaxRemainingCorners = 128;
// Velocity sampling settings, by their slot in the crowd.
constexpr unsigned char kFine = 0;
constexpr unsigned char kCoarse = 1;

vec3 toVec(const float* p) { return vec3(p[0], p[1], p[2]); }

dtCrowdAgentParams detourParams(const Crowd::AgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.acceleration;
    d.maxSpeed = p.speed;
    // Neighbours within eight radii are avoided (at walking speed that is
    // about a second ahead; farther costs neighbour searches and changes
    // little); the path is shortcut by line of sight up to thirty radii ahead.
    d.collisionQueryRange = p.radius * 8.0f;
    d.pathOptimizationRange = p.radius * 30.0f;
    d.separationWeight = 2.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Velocity sampling also shies from walls, which makes a lone agent
    // wander and dawdle at the end of its path; it is for crowds only.
    if (p.avoidOthers) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    d.obstacleAvoidanceType = p.coarseAvoidance ? kCoarse : kFine;
    d.queryFilterType = 0;
    return d;
}

}  // namespace

Crowd::Crowd(const NavMesh& mesh, int capacity, float maxAgentRadius)
    : mesh_(&mesh), crowd_(dtAllocCrowd()), capacity_(capacity) {
    crowd_->init(capacity, maxAgentRadius, &mesh.detourMesh());
    // Medium quality velocity sampling: smooth enough for a few dozen
    // agents in a room at a small share of the frame.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(kFine);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(kFine, &avoidance);
    // Low quality, for agents in a throng: one refinement less.
    avoidance.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(kCoarse, &avoidance);
}

Crowd::~Crowd() { dtFreeCrowd(crowd_); }

int Crowd::add(vec3 position, const AgentParams& params) {
    const dtCrowdAgentParams d = detourParams(params);
    return crowd_->addAgent(&position.x, &d);
}

void Crowd::remove(int slot) { crowd_->removeAgent(slot); }

void Crowd::setParams(int slot, const AgentParams& params) {
    const dtCrowdAgentParams d = detourParams(params);
    crowd_->updateAgentParameters(slot, &d);
}

bool Crowd::setTarget(int slot, unsigned int polygon, vec3 point) {
    return crowd_->requestMoveTarget(slot, polygon, &point.x);
}

void Crowd::clearTarget(int slot) { crowd_->resetMoveTarget(slot); }

void Crowd::update(float dt) { crowd_->update(dt, nullptr); }

vec3 Crowd::position(int slot) const {
    const dtCrowdAgent* a = crowd_->getAgent(slot);
    return a ? toVec(a->npos) : vec3(0);
}

vec3 Crowd::velocity(int slot) const {
    const dtCrowdAgent* a = crowd_->getAgent(slot);
    return a ? toVec(a->vel) : vec3(0);
}

void Crowd::setVelocity(int slot, vec3 velocity) {
    if (dtCrowdAgent* a = crowd_->getEditableAgent(slot)) dtVcopy(a->vel, &velocity.x);
}

int Crowd::neighbourCount(int slot) const {
    const dtCrowdAgent* a = crowd_->getAgent(slot);
    return a && a->active ? a->nneis : 0;
}

bool Crowd::onMesh(int slot) const {
    const dtCrowdAgent* a = crowd_->getAgent(slot);
    return a && a->active && a->state != DT_CROWDAGENT_STATE_INVALID;
}

bool Crowd::hasTarget(int slot) const {
    const dtCrowdAgent* a = crowd_->getAgent(slot);
    return a && a->active && a->targetState != DT_CROWDAGENT_TARGET_NONE &&
           a->targetState != DT_CROWDAGENT_TARGET_FAILED && a->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

vec3 Crowd::target(int slot) const {
    const dtCrowdAgent* a = crowd_->getAgent(slot);
    if (!a) return vec3(0);
    return hasTarget(slot) ? toVec(a->targetPos) : toVec(a->npos);
}

vec3 Crowd::steeringTarget(int slot) const {
    const dtCrowdAgent* a = crowd_->getAgent(slot);
    if (!a) return vec3(0);
    if (!hasTarget(slot)) return toVec(a->npos);
    if (a->targetState == DT_CROWDAGENT_TARGET_VALID && a->ncorners > 0) return toVec(a->cornerVerts);
    return toVec(a->targetPos);
}

float Crowd::remainingDistance(int slot, float upTo) const {
    const dtCrowdAgent* a = crowd_->getAgent(slot);
    if (!a || !hasTarget(slot)) return 0;
    const vec3 pos = toVec(a->npos);
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID) return glm::distance(pos, toVec(a->targetPos));
    // No corner left: the agent is within a hair of its path's end.
    if (a->ncorners == 0) return glm::distance(pos, toVec(a->corridor.getTarget()));

    float along = 0;
    vec3 from = pos;
    for (int i = 0; i < a->ncorners; ++i) {
        const vec3 corner = toVec(&a->cornerVerts[i * 3]);
        along += glm::distance(from, corner);
        from = corner;
    }
    if ((a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END) || along > upTo) return along;

    std::array<float, kMaxRemainingCorners * 3> points;
    int count = 0;
    const dtStatus status = mesh_->query().findStraightPath(
        a->npos, a->corridor.getTarget(), a->corridor.getPath(), a->corridor.getPathCount(), points.data(), nullptr,
        nullptr, &count, kMaxRemainingCorners);
    if (dtStatusFailed(status) || count == 0) return along;
    float total = 0;
    from = pos;
    for (int i = 0; i < count; ++i) {
        const vec3 corner = toVec(&points[size_t(i) * 3]);
        total += glm::distance(from, corner);
        from = corner;
    }
    // A path with more corners than the buffer holds: the rest as the crow flies.
    total += glm::distance(from, toVec(a->corridor.getTarget()));
    return total;
}

}  // namespace engine
