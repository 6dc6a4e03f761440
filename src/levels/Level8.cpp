#include "levels/Level8.h"

#include "levels/CounterText.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "i18n/lang_static.h"
#include "levels/PopUp.h"
#include "tween/MicroTween.h"

#include <string>

using namespace engine;

void Level8::start() {
    PopUp::hint(*this, lang_static::level8_1);
    startRoutine(showCounter());
}

Routine Level8::showCounter() {
    co_await waitSeconds(kCounterDelay);
    if (!message) {
        log().warning("Level8: no counter panel");
        co_return;
    }
    Transform& panel = *message->transform();
    MicroTween::Scale(panel, vec3(0), 0, MicroTween::EaseType::Linear);
    message->gameObject()->setActive(true);
    if (text) writeCounterText(text->text, lang_static::level8_2, transform()->childCount());
    MicroTween::Scale(panel, vec3(1), 0.5f, MicroTween::EaseType::Linear);
}

void Level8::update() {
    if (transform()->childCount() == 0 && finish) finish->setActive(true);
    if (text) writeCounterText(text->text, lang_static::level8_2, transform()->childCount());
}
