#pragma once
// BoundShortcut: makes its button's shortcut the first key and the pad
// button of an action of the key bindings (the pause button and the pause
// panel's Resume answer the pause key and pad button, whatever the player chose).

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"

#include <string>

class BoundShortcut : public engine::Component {
public:
    std::string action = "pause";   // a KeyBindings action name
    engine::Ref<engine::Button> button;  // the button on this object; looked up when unset

    void start() override;
    void update() override;
};

template <>
inline void engine::registerType<BoundShortcut>() {
    engine::reflect<BoundShortcut>("BoundShortcut")
        .field("action", &BoundShortcut::action)
        .field("button", &BoundShortcut::button);
}
