#pragma once
// ShareLocationSwitch: the settings panel's "Share my location" switch. A
// click changes the player's answer (LocationConsent): on, the game may
// send the precise location once at its next start-up; off, it never
// reads it. The choice is saved at once; a fresh game shows it off. The
// knob sits at the right of the track while it is on.

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

class ShareLocationSwitch : public engine::Component {
public:
    engine::Ref<engine::Button> button;       // the switch; a click toggles
    engine::Ref<engine::UiImage> track;       // green while on
    engine::Ref<engine::RectTransform> knob;  // left while off, right while on
    float travel = 20;                        // canvas units the knob moves

    void start() override;
    void Toggle();

private:
    void showState();
};

template <>
inline void engine::registerType<ShareLocationSwitch>() {
    engine::reflect<ShareLocationSwitch>("ShareLocationSwitch")
        .field("button", &ShareLocationSwitch::button)
        .field("track", &ShareLocationSwitch::track)
        .field("knob", &ShareLocationSwitch::knob)
        .field("travel", &ShareLocationSwitch::travel)
        .method("Toggle", &ShareLocationSwitch::Toggle);
}
