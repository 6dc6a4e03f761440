/*
 * Adds a listener to each button that starts press() as a routine on this component, so several
 * buttons can animate independently.
 */
#include "menu/MenuAnim.h"

#include "audio/SoundController.h"
#include "tween/MicroTween.h"

void MenuAnim::start() {
    for (auto& button : buttons) {
        if (!button) continue;
        engine::Ref<engine::Transform> target = button->transform();
        // Holds Refs, since the button can outlive this component.
        button->onClick.addListener([self = engine::Ref<MenuAnim>(this), target] {
            if (self && target) self->startRoutine(self->press(target));
        });
    }
}

engine::Routine MenuAnim::press(engine::Ref<engine::Transform> target) {
    if (SoundController* sound = SoundController::instance.get()) sound->play("click");
    const engine::vec3 rest = target->localScale();
    const float x = rest.x < 0 ? -kPressScale : kPressScale;
    MicroTween::Scale(*target, {x, kPressScale, kPressScale}, kPressSeconds, MicroTween::EaseType::Linear);
    co_await engine::waitSeconds(kPressSeconds);
    // Checked again because the button may have been destroyed during the wait.
    if (target) MicroTween::Scale(*target, rest, kPressSeconds, MicroTween::EaseType::Linear);
}
