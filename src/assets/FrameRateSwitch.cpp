/*
 * The presence of an FPSCounter is itself the on/off state: shown looks for one, show creates or
 * destroys it, and the switch is drawn from the same test. Toggle also writes the choice to the
 * store, and applySaved brings the read-out into line with it.
 */
#include "assets/FrameRateSwitch.h"

#include "assets/FPSCounter.h"
#include "engine/core/Engine.h"
#include "engine/data/PersistentStore.h"
#include "engine/ui/SwitchLook.h"

namespace {

// The read-out's own object, kept across loads; null when it is off.
FPSCounter* readOut(engine::Engine& engine) {
    // The active scene is the fallback for a counter that a scene holds itself, so show does not
    // add a second one beside it.
    FPSCounter* counter = engine.persistentScene().findComponent<FPSCounter>();
    return counter ? counter : engine.activeScene().findComponent<FPSCounter>();
}

}  // namespace

void FrameRateSwitch::start() {
    engine::Ref<FrameRateSwitch> self = this;
    if (engine::Button* b = button.get())
        b->onClick.addListener([self] {
            if (FrameRateSwitch* me = self.get()) me->Toggle();
        });
    showState();
}

void FrameRateSwitch::Toggle() {
    const bool on = !shown(engine());
    show(engine(), on);
    if (auto* store = engine().service<engine::PersistentStore>()) {
        store->setInt(kSavedKey, on ? 1 : 0);
        store->save();
    }
    showState();
}

void FrameRateSwitch::showState() { engine::showSwitch(track.get(), knob.get(), travel, shown(engine())); }

bool FrameRateSwitch::shown(engine::Engine& engine) { return readOut(engine) != nullptr; }

void FrameRateSwitch::show(engine::Engine& engine, bool on) {
    FPSCounter* counter = readOut(engine);
    // Asking for the state already in force changes nothing, so repeated calls do not pile up
    // read-outs.
    if (on && !counter) {
        engine::GameObject* object = engine.activeScene().createObject("FPSCounter");
        object->addComponent<FPSCounter>();
        engine.keepAcrossLoads(*object);
    } else if (!on && counter) {
        // Switched off at once, so the switch reads "off" before the object goes at the end of the frame.
        counter->gameObject()->setActive(false);
        // The counter's whole object goes, with whatever else a scene put on it.
        engine.destroy(counter->gameObject());
    }
}

void FrameRateSwitch::applySaved(engine::Engine& engine) {
    const auto* store = engine.service<engine::PersistentStore>();
    // A missing key or no store counts as off, which also removes a counter the scene placed
    // itself.
    show(engine, store && store->getInt(kSavedKey, 0) == 1);
}
