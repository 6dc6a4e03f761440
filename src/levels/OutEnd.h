#pragma once
// OutEnd: the script of the free mode. The sausage lies at one of its
// places, drawn anew each visit; the arrow points at it from the start.
// Touching it (tagged "Finish") wins with the tripled coins and leaves the
// story progress alone. It sits on the kitten, whose contacts it hears.

#include "engine/core/Reflect.h"

#include <vector>

class OutEnd : public engine::Component {
public:
    engine::Ref<engine::GameObject> strelka;             // the guiding arrow
    engine::Ref<engine::Transform> saus;                 // the sausage
    std::vector<engine::Ref<engine::Transform>> points;  // places where the sausage may lie

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};

template <>
inline void engine::registerType<OutEnd>() {
    engine::reflect<OutEnd>("OutEnd")
        .field("strelka", &OutEnd::strelka)
        .field("saus", &OutEnd::saus)
        .field("points", &OutEnd::points);
}
