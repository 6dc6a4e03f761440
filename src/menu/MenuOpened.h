#pragma once
// MenuOpened: raises onOpened once, delay seconds of game time after the
// menu scene has started (the item offer listens), so what it opens comes
// over a menu that is already in place.

#include "engine/core/Reflect.h"
#include "engine/data/PersistentEvent.h"

class MenuOpened : public engine::Component {
public:
    float delay = 1;                    // seconds of game time after the first frame
    engine::PersistentEvent<> onOpened;

    void start() override;

private:
    engine::Routine raise();
};

template <>
inline void engine::registerType<MenuOpened>() {
    engine::reflect<MenuOpened>("MenuOpened").field("delay", &MenuOpened::delay).field("onOpened", &MenuOpened::onOpened);
}
