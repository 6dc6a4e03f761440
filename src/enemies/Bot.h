#pragma once
// Bot: the robot vacuum. It drives a fixed circuit of waypoints, turning as
// it goes (a faster robot turns faster), spins its brushes, and bites a
// kitten that runs into it, at most once a second.

#include "engine/core/Reflect.h"

#include <vector>

class Bot : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> transforms;  // the circuit's waypoints, in order
    float speed = 0;                                         // units per second; also the turning factor
    std::vector<engine::Ref<engine::Transform>> rot;         // parts that spin (the brushes)
    int point = 0;                                           // index of the current waypoint
    bool dam = false;                                        // true for 1 s after a bite

    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    engine::Routine damage();
};

template <>
inline void engine::registerType<Bot>() {
    engine::reflect<Bot>("Bot")
        .field("transforms", &Bot::transforms)
        .field("speed", &Bot::speed)
        .field("rot", &Bot::rot)
        .field("point", &Bot::point)
        .field("dam", &Bot::dam);
}
