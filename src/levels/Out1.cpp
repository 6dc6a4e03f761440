/*
 * Runs the level as two routines, one after the other. levelRoutine waits, writes the clock, pops
 * the panel in and starts timerRoutine, which counts timer down and ends the level. Neither needs
 * the panel or label to get that far.
 */
#include "levels/Out1.h"

#include "engine/core/Transform.h"
#include "i18n/lang_static.h"
#include "levels/CityLevel.h"
#include "levels/LevelCounter.h"
#include "levels/PopUp.h"
#include "tween/MicroTween.h"

using namespace engine;

namespace {
const std::string kClockPrefix = "00:";
}

void Out1::start() {
    PopUp::hint(*this, lang_static::level10_1);
    startRoutine(levelRoutine());
}

void Out1::writeClock() {
    if (messageText) writeCounterText(messageText->text, kClockPrefix, timer);
}

Routine Out1::levelRoutine() {
    co_await waitSeconds(kClockDelay);
    if (message) {
        MicroTween::Scale(*message->transform(), vec3(0), 0, MicroTween::EaseType::Linear);
        message->gameObject()->setActive(true);
    }
    // Written while the panel is shrunk, so it grows with the time already on it.
    writeClock();
    if (message) MicroTween::Scale(*message->transform(), vec3(1), 0.5f, MicroTween::EaseType::Linear);
    startRoutine(timerRoutine());
}

Routine Out1::timerRoutine() {
    while (timer > 0) {
        // The wait comes before the subtraction, so the starting value also stays up for a second.
        co_await waitSeconds(1);
        timer -= 1;
        writeClock();
    }
    endCityLevel(*this, nullptr);
    if (!message) co_return;
    MicroTween::Scale(*message->transform(), vec3(1), 0.5f, MicroTween::EaseType::Linear);
    co_await waitSeconds(0.5);
    // Tested again because the reference may have changed during the wait.
    if (message) message->gameObject()->setActive(false);
}
