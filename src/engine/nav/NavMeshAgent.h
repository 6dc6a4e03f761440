#pragma once
// NavMeshAgent: walks its object over the navigation mesh to a
// destination. The navigation world's crowd steers it round obstacles and
// other agents once per frame, after update(), writes the position back to
// the transform and turns the object along its velocity.
//
// Enabled and active, the agent is in the crowd; disabled or destroyed it
// leaves it and forgets its path. An agent that is not on the mesh logs
// one warning and stays where it is until it is moved (warp, or a new
// transform position) onto the mesh. Moving the transform from code is a
// warp: the agent goes on from its new place.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

class NavigationWorld;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;           // top speed, metres per second
    float angularSpeed = 120;     // turning speed, degrees per second
    float acceleration = 8;       // metres per second squared, speeding up and braking
    float stoppingDistance = 0;   // the agent halts this far from its destination, metres
    bool autoBraking = true;      // brakes so as to halt at the stopping distance instead of at full speed
    float radius = 0.5f;          // metres, for keeping clear of other agents
    float height = 2;             // metres
    float baseOffset = 0;         // height of the object's origin above the mesh, metres
    bool updateRotation = true;   // turns the object along its velocity
    bool isStopped = false;       // holds the agent where it is; its path is kept

    // Sends the agent to the point of the mesh nearest target. False when
    // no mesh is near target, or the agent itself is not on the mesh (it
    // then heads there once it is).
    bool setDestination(vec3 target);
    // Where the agent is going: the point on the mesh it was sent to.
    vec3 destination() const;
    // Forgets the path; the agent halts.
    void resetPath();
    bool hasPath() const;
    // Paths are planned within the frame, so none is ever pending.
    bool pathPending() const { return false; }
    // Metres along the path to its end (0 without a path).
    float remainingDistance() const;
    // The next corner of the path, where the agent is heading now.
    vec3 steeringTarget() const;
    // Metres per second, world space.
    vec3 velocity() const;
    // Moves the agent to the point of the mesh nearest position, keeping
    // its destination. False, and nothing moves, when no mesh is there.
    bool warp(vec3 position);
    bool isOnNavMesh() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationWorld;

    NavigationWorld* world_ = nullptr;  // while in the world's list
    int index_ = -1;                    // place in the world's list
    int slot_ = -1;                     // crowd slot while on the mesh
    bool warned_ = false;               // the off-mesh warning is out
    bool noServiceWarned_ = false;      // the missing-service warning is out
    bool wantsDestination_ = false;     // a destination was set and not reset
    vec3 destination_{0};               // requested destination, on the mesh when placed
    vec3 written_{0};                   // transform position the world wrote last
};

template <>
inline void registerType<NavMeshAgent>() {
    reflect<NavMeshAgent>("NavMeshAgent")
        .field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .field("isStopped", &NavMeshAgent::isStopped);
}

}  // namespace engine
