#pragma once
// Crowd: the agents walking one navigation mesh together, steered by
// DetourCrowd. Each follows the corridor of polygons to its target within
// its speed and acceleration limits, anticipates turns, and avoids and
// keeps apart from the others. Agents are named by the slot number add
// returns; a slot is reused once its agent is removed.

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;

namespace engine {

class Crowd {
public:
    // How one agent moves.
    struct AgentParams {
        float radius = 0.5f;        // metres
        float height = 2;           // metres
        float speed = 3.5f;         // top speed, metres per second
        float acceleration = 8;     // metres per second squared
        bool avoidOthers = true;    // samples velocities to steer clear of neighbours
        // Samples half as many velocities: each sample is tested against
        // every neighbour, so an agent in a throng would cost several times
        // what one among a few does.
        bool coarseAvoidance = false;
    };

    // Room for capacity agents, none wider than maxAgentRadius for best
    // neighbour searches (wider ones still work, more slowly).
    Crowd(const NavMesh& mesh, int capacity, float maxAgentRadius);
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    const NavMesh& mesh() const { return *mesh_; }
    int capacity() const { return capacity_; }

    // The agent's slot, or -1 when the crowd is full. position must be on
    // the mesh (see NavMesh::nearestPoint); otherwise the agent never moves.
    int add(vec3 position, const AgentParams& params);
    void remove(int slot);
    void setParams(int slot, const AgentParams& params);
    // Sends the agent to point, which lies on polygon.
    bool setTarget(int slot, unsigned int polygon, vec3 point);
    void clearTarget(int slot);
    // Moves every agent dt seconds on.
    void update(float dt);

    vec3 position(int slot) const;
    vec3 velocity(int slot) const;
    void setVelocity(int slot, vec3 velocity);
    // Other agents within its collision query range at the last update.
    int neighbourCount(int slot) const;
    // True while the agent stands on the mesh (false once it has lost it).
    bool onMesh(int slot) const;
    // True while the agent has a target it is walking to or planning for.
    bool hasTarget(int slot) const;
    vec3 target(int slot) const;
    // The next corner of its path, or its target when no corner is known yet.
    vec3 steeringTarget(int slot) const;
    // Path length to the target: exact from the next few corners when they
    // reach the end; beyond them, exact only if the full length is needed
    // to tell it from upTo (any value above upTo means "farther than upTo").
    // The straight line to the target while the path is still being planned.
    float remainingDistance(int slot, float upTo) const;

private:
    const NavMesh* mesh_;
    dtCrowd* crowd_;
    int capacity_;
};

}  // namespace engine
