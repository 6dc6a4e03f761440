#include "levels/RatHunt.h"

#include "engine/core/Transform.h"
#include "levels/LevelCounter.h"
#include "levels/PopUp.h"
#include "tween/MicroTween.h"

using namespace engine;

void RatHunt::start() {
    PopUp::hint(*this, startHint());
    startRoutine(counterRoutine());
}

Routine RatHunt::counterRoutine() {
    co_await waitSeconds(kCounterDelay);
    if (!message) {
        log().warning("{}: no counter panel", gameObject()->name());
        co_return;
    }
    writeCounter(transform()->childCount());
    popInCounter(*message);
}

void RatHunt::update() {
    const int free = transform()->childCount();
    // Once: two rats caught in one step must not skip the exit, and later
    // frames must not start the closing again.
    if (!closing_ && huntDone(free)) {
        closing_ = true;
        startRoutine(closingRoutine());
    }
    writeCounter(free);
}

Routine RatHunt::closingRoutine() {
    if (message) {
        MicroTween::Scale(*message->transform(), vec3(0), 0.5f, MicroTween::EaseType::Linear);
        message->gameObject()->setActive(false);
    }
    co_await waitSeconds(0.5);
    if (finish) finish->setActive(true);
}
