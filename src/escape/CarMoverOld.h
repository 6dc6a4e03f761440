#pragma once
// CarMoverOld: the earlier car of the escape run. It drives like CarMover
// but is pulled sideways only while it changes lane, looks ahead (forward,
// or backwards with direction -1) only until its one swerve, and does not
// tilt.

#include "engine/core/Reflect.h"

class CarMoverOld : public engine::Component {
public:
    float speed = 10;            // metres per second along its forward axis
    float direction = 1;         // sign of the look-ahead ray
    float checkDistance = 5;     // metres
    float laneChangeSpeed = 5;   // metres per second
    engine::vec3 targetPosition{0};
    bool avoiding = false;       // has swerved; a car swerves once per trip
    bool isChangingLane = false;

    void onEnable() override;
    void update() override;

    void Initialize(float speed, float direction);
    void CheckForObstacle();
    void TryAvoid();
};

template <>
inline void engine::registerType<CarMoverOld>() {
    engine::reflect<CarMoverOld>("CarMoverOld")
        .field("speed", &CarMoverOld::speed)
        .field("direction", &CarMoverOld::direction)
        .field("checkDistance", &CarMoverOld::checkDistance)
        .field("laneChangeSpeed", &CarMoverOld::laneChangeSpeed)
        .field("targetPosition", &CarMoverOld::targetPosition)
        .field("avoiding", &CarMoverOld::avoiding)
        .field("isChangingLane", &CarMoverOld::isChangingLane);
}
