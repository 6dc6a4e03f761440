#pragma once
// LoadingSpinner: the loading overlay's spinner, a ring of dots where a
// bright dot runs round and the others fade behind it. It counts real time,
// so it keeps turning while the game's time scale is 0.

#include "engine/core/Reflect.h"
#include "engine/ui/Graphic.h"

#include <vector>

class LoadingSpinner : public engine::Component {
public:
    std::vector<engine::Ref<engine::Graphic>> dots;  // the ring, in running order
    float period = 1.0f;                             // seconds of real time per round
    float minAlpha = 0.2f;                           // alpha of the dot furthest behind the bright one

    void update() override;

private:
    double phase_ = 0;  // share of the current round, 0 to 1
};

template <>
inline void engine::registerType<LoadingSpinner>() {
    engine::reflect<LoadingSpinner>("LoadingSpinner")
        .field("dots", &LoadingSpinner::dots)
        .field("period", &LoadingSpinner::period)
        .field("minAlpha", &LoadingSpinner::minAlpha);
}
