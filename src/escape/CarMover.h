#pragma once
// CarMover: a car of the escape run's street. It drives along its own
// forward axis (towards the runner), is pulled towards its target point,
// looks ahead for trigger volumes (obstacles, coins, other cars) and then
// swerves into a free lane with its body tilted.
//
// The pull keeps the z of the target point, so a car no faster than
// laneChangeSpeed stands on its spot and a faster one approaches at the
// difference of the two speeds. Every time the pool hands the car out it
// faces the runner again and its target is its new spot.

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"

class CarMover : public engine::Component {
public:
    float speed = 10;                  // metres per second along its forward axis
    float checkDistance = 5;           // look-ahead, metres
    float laneChangeSpeed = 5;         // pull towards targetPosition, metres per second
    engine::vec3 targetPosition{0};
    bool isChangingLane = false;
    engine::Ref<engine::Transform> body;        // the part that tilts
    engine::quat targetRotation{1, 0, 0, 0};    // the body's upright rotation
    float laneChangeAngle = 25;                 // tilt, degrees, signed

    void onEnable() override;
    void update() override;

    void Initialize(float speed, float direction);
    void CheckForObstacle();
    void TryAvoid();
    // Swerves draw from the street's own generator while owner lives (the
    // daily run's street, the same for every player), else from the engine's.
    void drawFrom(engine::Component& owner, engine::Random& street);

private:
    engine::Ref<engine::Component> streetOwner_;
    engine::Random* street_ = nullptr;  // valid while streetOwner_ lives
    bool seen_ = false;                    // has been enabled once
    engine::quat bodyUpright_{1, 0, 0, 0};  // the body's own rotation before any tilt
};

template <>
inline void engine::registerType<CarMover>() {
    engine::reflect<CarMover>("CarMover")
        .field("speed", &CarMover::speed)
        .field("checkDistance", &CarMover::checkDistance)
        .field("laneChangeSpeed", &CarMover::laneChangeSpeed)
        .field("targetPosition", &CarMover::targetPosition)
        .field("isChangingLane", &CarMover::isChangingLane)
        .field("body", &CarMover::body)
        .field("targetRotation", &CarMover::targetRotation)
        .field("laneChangeAngle", &CarMover::laneChangeAngle);
}
