/*
 * Polls its own child count every frame, both to write the label and to decide when to activate
 * finish. The routine handles just the delayed pop-in of the panel.
 */
#include "levels/Level8.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "i18n/lang_static.h"
#include "levels/LevelCounter.h"
#include "levels/PopUp.h"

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
    // The label gets the current count before the panel is activated.
    if (text) writeCounterText(text->text, lang_static::level8_2, transform()->childCount());
    popInCounter(*message);
}

void Level8::update() {
    if (transform()->childCount() == 0 && finish) finish->setActive(true);
    if (text) writeCounterText(text->text, lang_static::level8_2, transform()->childCount());
}
