/*
 * Turns a button click into a flip of the stored consent, then redraws track and knob from that
 * stored answer.
 */
#include "ads/ShareLocationSwitch.h"

#include "ads/LocationConsent.h"
#include "engine/core/Engine.h"
#include "engine/ui/SwitchLook.h"

void ShareLocationSwitch::start() {
    engine::Ref<ShareLocationSwitch> self = this;
    if (engine::Button* b = button.get())
        b->onClick.addListener([self] {
            // A click that finds the switch already gone does nothing.
            if (ShareLocationSwitch* me = self.get()) me->Toggle();
        });
    showState();
}

void ShareLocationSwitch::Toggle() {
    LocationConsent::set(engine(), !LocationConsent::given(engine()));
    showState();
}

void ShareLocationSwitch::showState() {
    engine::showSwitch(track.get(), knob.get(), travel, LocationConsent::given(engine()));
}
