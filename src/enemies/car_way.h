#pragma once
// car_way: a route car placed in the scene, moved by its node path
// (CarPath) or by an animation. A kitten it runs into loses a point; the
// car rolls on 0.7 s and then halts 2 s (its path, then its animation). A
// second contact during the halt hurts again but halts nothing more.

#include "engine/anim/Animator.h"
#include "engine/core/Reflect.h"
#include "enemies/CarPath.h"

class NodeScript;

class car_way : public engine::Component {
public:
    engine::Ref<engine::Animator> Animator;  // moves the car along a recorded route; may be empty
    engine::Ref<CarPath> Car;                // the car's path follower; may be empty

    static constexpr double kRollOn = 0.7;   // seconds the car drives on after a contact
    static constexpr double kHalt = 2;       // seconds it stands

    void onTriggerEnter(engine::Collider& other) override;
    // Puts back a speed the halt had zeroed, so that a car switched off
    // during its halt does not stand for good when switched on again.
    void onDisable() override;

    engine::Routine stop();
    bool halting() const { return halting_; }

private:
    bool halting_ = false;
    engine::Ref<NodeScript> haltedNode_;  // the node whose speed is zeroed now
    float haltedNodeSpeed_ = 0;
    bool animatorHalted_ = false;
    float haltedAnimatorSpeed_ = 0;
};

template <>
inline void engine::registerType<car_way>() {
    engine::reflect<car_way>("car_way")
        .field("Animator", &car_way::Animator)
        .field("Car", &car_way::Car);
}
