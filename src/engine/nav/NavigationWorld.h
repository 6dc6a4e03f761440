#pragma once
// NavigationWorld: the navigation service. It bakes the navigation mesh of
// every scene that asks for one when the scene loads (or when asked),
// keeps the crowd of NavMeshAgents walking it, and once per frame, after
// update(), moves the crowd and writes each agent's position and heading
// to its transform.
//
// A scene asks for a mesh by holding a NavMeshSettings, or by holding
// agents; the mesh is baked from the scene's static colliders (those with
// no rigid body). A scene that asks for none has none, and its agents
// stand still.

#include "engine/core/Engine.h"
#include "engine/nav/Crowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class NavMeshAgent;

class NavigationWorld : public EngineService {
public:
    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld() override;

    // Bakes the mesh from the colliders of scene, with the scene's
    // NavMeshSettings. On failure the error is logged and the old mesh stays.
    bool bake(Scene& scene);
    // Bakes from given geometry; source names it in the error message.
    bool bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
              const std::string& source = "geometry");
    // Drops the mesh; every agent stands still until the next bake.
    void clear();
    const NavMesh* navMesh() const { return mesh_.get(); }
    // The point on the mesh nearest position, if one is within maxDistance
    // sideways and up or down.
    std::optional<vec3> samplePosition(vec3 position, float maxDistance) const;
    // Agents enabled in the world, and those of them on the mesh.
    int agentCount() const { return int(agents_.size()); }
    int agentsOnMesh() const;

    void sceneLoaded(Scene& scene) override;
    void afterUpdate() override;

    // The agent side, called by NavMeshAgent.
    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);
    bool setDestination(NavMeshAgent& agent, vec3 target);
    void resetPath(NavMeshAgent& agent);
    bool warp(NavMeshAgent& agent, vec3 position);
    bool hasPath(const NavMeshAgent& agent) const;
    float remainingDistance(const NavMeshAgent& agent) const;
    vec3 steeringTarget(const NavMeshAgent& agent) const;
    vec3 velocity(const NavMeshAgent& agent) const;

private:
    bool install(std::unique_ptr<NavMesh> mesh);
    // Puts the agent in the crowd at the mesh point nearest feet.
    bool place(NavMeshAgent& agent, vec3 feet);
    void unplace(NavMeshAgent& agent);
    // Sends an agent in the crowd to its remembered destination.
    void sendToDestination(NavMeshAgent& agent);
    // A new crowd of the given capacity, with every placed agent moved over.
    void rebuildCrowd(int capacity);
    void prepare(NavMeshAgent& agent);
    void writeBack(NavMeshAgent& agent, float dt);
    vec3 feetOf(const NavMeshAgent& agent) const;
    // Half sizes of the boxes searched for the mesh round an agent's feet
    // and round a destination.
    vec3 placementExtents(const NavMeshAgent& agent) const;
    vec3 destinationExtents(const NavMeshAgent& agent) const;
    Crowd::AgentParams params(const NavMeshAgent& agent, float speed) const;
    void warnOffMesh(NavMeshAgent& agent, vec3 feet);

    Engine& engine_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<Crowd> crowd_;
    uint64_t meshVersion_ = 1;  // changes whenever the mesh is installed or dropped
    std::vector<NavMeshAgent*> agents_;  // every enabled agent, on the mesh or not
};

}  // namespace engine
