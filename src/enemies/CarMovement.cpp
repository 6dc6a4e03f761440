#include "enemies/CarMovement.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "player/Controller.h"

using namespace engine;

void CarMovement::start() {
    navAgent = getComponent<NavMeshAgent>();
    if (!navAgent) {
        log().error("Навигатор отсутствует! Пожалуйста, добавьте компонент NavMeshAgent.");
        return;
    }
    SetNextWaypoint();
}

void CarMovement::SetNextWaypoint() {
    if (waypoints.empty() || !navAgent) return;
    currentWaypointIndex = (currentWaypointIndex + 1) % int(waypoints.size());
    if (Transform* w = waypoints[size_t(currentWaypointIndex)].get()) navAgent->setDestination(w->position());
}

bool CarMovement::arrived() const {
    Transform* w = waypoints[size_t(currentWaypointIndex)].get();
    if (!w) return true;
    if (navAgent->stoppingDistance >= glm::distance(transform()->position(), w->position())) return true;
    // An agent with no stopping distance halts a hair's breadth from its
    // goal, and one sent to a waypoint off the mesh halts at the mesh's
    // nearest point: either has got as far as it can, and without this
    // would stand there for good.
    return navAgent->hasPath() && navAgent->remainingDistance() <= navAgent->stoppingDistance + kArrivedSlack;
}

void CarMovement::update() {
    if (!navAgent || waypoints.empty()) return;
    if (currentWaypointIndex < 0 || currentWaypointIndex >= int(waypoints.size())) currentWaypointIndex = 0;
    if (arrived()) SetNextWaypoint();
    RotateWheels();
}

float CarMovement::wheelAngle(float dt) const {
    if (wheelRadius <= 0) return 0;
    return speed * dt * 360 / (wheelRadius * 6.2831855f);
}

void CarMovement::RotateWheels() {
    const float angle = wheelAngle(float(time().deltaTime));
    for (const Ref<Transform>* wheel : {&rearLeftWheel, &rearRightWheel, &frontLeftWheel, &frontRightWheel})
        if (*wheel) (*wheel)->rotate(vec3(1, 0, 0), angle, Space::Self);
}

void CarMovement::onTriggerEnter(Collider& other) {
    if (!other.gameObject()->compareTag("Player")) return;
    if (Controller* c = other.gameObject()->getComponentInParent<Controller>()) c->carDamage();
}
