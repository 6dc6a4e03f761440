#pragma once
// FPSCounter: a frame-rate read-out for development, drawn on the
// immediate-mode overlay in the top-left corner. It counts real time, so it
// keeps working while the game is paused. The game never makes one itself;
// it shows only where a scene holds it.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"

#include <string>

class FPSCounter : public engine::Component {
public:
    static inline engine::Ref<FPSCounter> _instance;  // never set
    float _deltaTime = 0;                             // smoothed frame time, s

    void update() override;
    void onGui(engine::Gui& gui) override;

    // "FPS: n", n the frames per second of a frame time, rounded up.
    static std::string text(float deltaTime);
};

template <>
inline void engine::registerType<FPSCounter>() {
    engine::reflect<FPSCounter>("FPSCounter")
        .field("_deltaTime", &FPSCounter::_deltaTime);
    engine::Statics::add("FPSCounter", [] { FPSCounter::_instance = nullptr; });
}
