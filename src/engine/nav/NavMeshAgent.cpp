/*
 * Passes the agent's calls on to the navigation world that holds it, and gives neutral answers
 * without one: false, zero or the object's own position. Enabling looks the world up and adds the
 * agent; disabling removes it and drops its destination.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {

void NavMeshAgent::onEnable() {
    NavigationWorld* world = engine().service<NavigationWorld>();
    if (!world) {
        // The flag outlives disabling, so switching the agent on and off does not repeat the
        // warning.
        if (!noServiceWarned_)
            log().warning("NavMeshAgent on {}: the engine has no NavigationWorld; the agent does nothing",
                          gameObject()->path());
        noServiceWarned_ = true;
        return;
    }
    world->add(*this);
}

void NavMeshAgent::onDisable() {
    if (world_) world_->remove(*this);
    wantsDestination_ = false;
}

bool NavMeshAgent::setDestination(vec3 target) { return world_ && world_->setDestination(*this, target); }

// Reads the component's own copy, so it needs no world.
vec3 NavMeshAgent::destination() const { return wantsDestination_ ? destination_ : transform()->position(); }

void NavMeshAgent::resetPath() {
    wantsDestination_ = false;
    if (world_) world_->resetPath(*this);
}

bool NavMeshAgent::hasPath() const { return world_ && world_->hasPath(*this); }

float NavMeshAgent::remainingDistance() const { return world_ ? world_->remainingDistance(*this) : 0.0f; }

vec3 NavMeshAgent::steeringTarget() const {
    return world_ ? world_->steeringTarget(*this) : transform()->position();
}

vec3 NavMeshAgent::velocity() const { return world_ ? world_->velocity(*this) : vec3(0); }

bool NavMeshAgent::warp(vec3 position) { return world_ && world_->warp(*this, position); }

// Needs a crowd slot as well: an agent can be in the world's list with slot -1.
bool NavMeshAgent::isOnNavMesh() const { return world_ && slot_ >= 0; }

}  // namespace engine
