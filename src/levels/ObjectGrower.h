#pragma once
// ObjectGrower: a hazard that spreads (the fire of the last home level). It
// grows its local scale step by step until an axis reaches maxSize, then
// sits at exactly maxSize; the kitten loses a health point each time it
// steps in.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"

class ObjectGrower : public engine::Component {
public:
    engine::vec3 maxSize{10, 10, 10};  // final local scale
    float growthSpeed = 0.05f;         // added to each axis of the local scale per step
    float timespeed = 0.05f;           // seconds of scaled time between steps
    // A "Player" object stepped in: the health it belongs to (the nearest
    // HP at or above it) takes the hit and sets the flag.
    static inline engine::Event<engine::GameObject&, bool&> hurts;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine grow();
};

template <>
inline void engine::registerType<ObjectGrower>() {
    engine::reflect<ObjectGrower>("ObjectGrower")
        .field("maxSize", &ObjectGrower::maxSize)
        .field("growthSpeed", &ObjectGrower::growthSpeed)
        .field("timespeed", &ObjectGrower::timespeed);
    engine::Statics::add("ObjectGrower", [] { ObjectGrower::hurts.clear(); });
}
