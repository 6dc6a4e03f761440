#pragma once
// DealyedActivation: hides every child of its object before the first
// frame and shows them again `delay` seconds later, in random order, in
// batches of 200 x (delay / frame time) per wait (so usually all at once).
// After each child it shows, it re-seeds the engine's random generator
// with the child's place in the batch: every later random draw of the
// game, traffic and rewards included, continues from that seed.

#include "engine/core/Reflect.h"

#include <vector>

class DealyedActivation : public engine::Component {
public:
    float delay = 0;                                     // seconds, scaled time
    std::vector<engine::Ref<engine::Transform>> childs;  // children still hidden

    void start() override;
    // Children shown per wait, for a frame time of dt seconds.
    static long long batchSize(double delay, double dt);

private:
    engine::Routine activate(long long batch);
};

template <>
inline void engine::registerType<DealyedActivation>() {
    engine::reflect<DealyedActivation>("DealyedActivation")
        .field("delay", &DealyedActivation::delay)
        .field("childs", &DealyedActivation::childs);
}
