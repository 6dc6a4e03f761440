#pragma once
// Level1: the script of home level 1, on a trigger volume beside the robot
// vacuum's circuit. It tells the goal as the level begins, warns of the
// robot the first time the kitten comes near, and says to run out once the
// sausage is taken. Each hint shows once per visit.

#include "engine/core/Reflect.h"

class Level1 : public engine::Component {
public:
    bool bot = false;   // the robot warning was shown
    bool saus = false;  // the run-out hint was shown

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
};

template <>
inline void engine::registerType<Level1>() {
    engine::reflect<Level1>("Level1")
        .field("bot", &Level1::bot)
        .field("saus", &Level1::saus);
}
