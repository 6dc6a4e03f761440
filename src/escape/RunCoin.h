#pragma once
// RunCoin: a coin of the escape run. The runner takes it by running
// through it: one coin more on the result screen, the coin sound, and the
// coin hides; the street generator hands it back to its pool with its row.

#include "engine/core/Reflect.h"

class RunCoin : public engine::Component {
public:
    float spin = 180;  // degrees per second about y

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
};

template <>
inline void engine::registerType<RunCoin>() {
    engine::reflect<RunCoin>("RunCoin")
        .field("spin", &RunCoin::spin);
}
