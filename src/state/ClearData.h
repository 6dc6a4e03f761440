#pragma once
// ClearData: a button that puts the game state back to its defaults and
// saves at once. Nothing is told of the reset: screens that read the state
// every frame show the new values at once, others when they open again.

#include "engine/core/Reflect.h"

class ClearData : public engine::Component {
public:
    engine::Ref<engine::GameObject> btn;  // the object carrying the button

    // Adds the reset to the button's click listeners.
    void start() override;

    // Defaults for everything but mobile, load and LocalValues, then a save.
    static void ResetStaticValues();
};

template <>
inline void engine::registerType<ClearData>() {
    engine::reflect<ClearData>("ClearData").field("btn", &ClearData::btn);
}
