#pragma once
// Boy_Attack: the boy runs after the kitten through his navigation agent
// and hits it when he is within a unit of it, at most once a second. He
// halts only for the frame of the blow.

#include "engine/anim/Animator.h"
#include "engine/core/Reflect.h"
#include "engine/nav/NavMeshAgent.h"

class Boy_Attack : public engine::Component {
public:
    engine::Ref<engine::Transform> target;     // the kitten
    engine::Ref<engine::NavMeshAgent> agent;   // moves the boy
    engine::Ref<engine::Animator> anim;        // parameters "run" (bool) and "Attack" (trigger)
    bool kd = false;                           // the 1 s cool-down after a blow is running
    float speed = 3.5f;                        // the agent's running speed, units per second

    void update() override;

    engine::Routine cooldown();
};

template <>
inline void engine::registerType<Boy_Attack>() {
    engine::reflect<Boy_Attack>("Boy_Attack")
        .field("target", &Boy_Attack::target)
        .field("agent", &Boy_Attack::agent)
        .field("anim", &Boy_Attack::anim)
        .field("kd", &Boy_Attack::kd)
        .field("speed", &Boy_Attack::speed);
}
