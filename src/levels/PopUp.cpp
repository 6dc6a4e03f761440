#include "levels/PopUp.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "tween/MicroTween.h"

#include <utility>

using namespace engine;

void PopUp::awake() {
    instance = this;
    _missingLogged = false;
}

void PopUp::message(const std::string& text) {
    // The hint routine is the only routine here, so this stops just the
    // previous hint; its pop-in tween runs on the tween host and goes on.
    stopAllRoutines();
    startRoutine(show(text));
}

Routine PopUp::show(std::string text) {
    if (!PopUpPanel) {
        log().warning("PopUp: no panel to show the hint in");
        co_return;
    }
    Transform& panel = *PopUpPanel->transform();
    MicroTween::Scale(panel, vec3(0), 0, MicroTween::EaseType::OutQuad);
    PopUpPanel->gameObject()->setActive(true);
    if (messageLabel) messageLabel->text = std::move(text);
    MicroTween::Scale(panel, vec3(1), kPopInSeconds, MicroTween::EaseType::OutQuad);
    co_await waitSeconds(kPopInSeconds);
    co_await waitSeconds(kShownSeconds);
    if (PopUpPanel) PopUpPanel->gameObject()->setActive(false);
}

void PopUp::hint(const Component& caller, const std::string& text) {
    if (instance) {
        instance->message(text);
        return;
    }
    if (_missingLogged) return;
    _missingLogged = true;
    caller.log().warning("PopUp: the scene has no hint panel; hints are skipped");
}
