#include "ads/ShareLocationSwitch.h"

#include "ads/LocationConsent.h"
#include "engine/core/Engine.h"

void ShareLocationSwitch::start() {
    engine::Ref<ShareLocationSwitch> self = this;
    if (engine::Button* b = button.get())
        b->onClick.addListener([self] {
            if (ShareLocationSwitch* me = self.get()) me->Toggle();
        });
    showState();
}

void ShareLocationSwitch::Toggle() {
    LocationConsent::set(engine(), !LocationConsent::given(engine()));
    showState();
}

void ShareLocationSwitch::showState() {
    const bool on = LocationConsent::given(engine());
    if (engine::UiImage* t = track.get())
        t->color = on ? engine::Color(0.2f, 0.75f, 0.45f, 1) : engine::Color(0.75f, 0.72f, 0.68f, 1);
    if (engine::RectTransform* k = knob.get()) k->anchoredPosition.x = on ? travel : -travel;
}
