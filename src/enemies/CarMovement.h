#pragma once
// CarMovement: a street car. Its navigation agent drives it from waypoint
// to waypoint of its route, round and round; its wheels spin with its
// nominal speed, and a kitten it runs into is stunned and loses a point.

#include "engine/core/Reflect.h"
#include "engine/nav/NavMeshAgent.h"

#include <vector>

class CarMovement : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> waypoints;  // the route, set by the spawner
    int currentWaypointIndex = 0;                           // the waypoint the car is heading to
    float speed = 5;                                        // units per second, only for the wheels
    engine::Ref<engine::NavMeshAgent> navAgent;             // found on the car before the first frame
    engine::Ref<engine::Transform> frontLeftWheel;
    engine::Ref<engine::Transform> frontRightWheel;
    engine::Ref<engine::Transform> rearLeftWheel;
    engine::Ref<engine::Transform> rearRightWheel;
    float wheelRadius = 0;                                  // metres

    // Metres short of the end of its path at which a car counts as arrived
    // when its waypoint is out of reach (off the mesh, or with no stopping
    // distance to halt within).
    static constexpr float kArrivedSlack = 0.1f;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    void SetNextWaypoint();
    void RotateWheels();
    // Degrees a wheel turns in dt seconds.
    float wheelAngle(float dt) const;

private:
    bool arrived() const;
};

template <>
inline void engine::registerType<CarMovement>() {
    engine::reflect<CarMovement>("CarMovement")
        .field("waypoints", &CarMovement::waypoints)
        .field("currentWaypointIndex", &CarMovement::currentWaypointIndex)
        .field("speed", &CarMovement::speed)
        .field("navAgent", &CarMovement::navAgent)
        .field("frontLeftWheel", &CarMovement::frontLeftWheel)
        .field("frontRightWheel", &CarMovement::frontRightWheel)
        .field("rearLeftWheel", &CarMovement::rearLeftWheel)
        .field("rearRightWheel", &CarMovement::rearRightWheel)
        .field("wheelRadius", &CarMovement::wheelRadius)
        .method("SetNextWaypoint", &CarMovement::SetNextWaypoint);
}
