/*
 * Reads the level's progress from the child count of plants at each fixed step. A flag per hint
 * keeps it from repeating. The counter label is left alone until showCounter has popped the panel
 * in.
 */
#include "levels/Level6.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "i18n/lang_static.h"
#include "levels/LevelCounter.h"
#include "levels/PopUp.h"

#include <string>

using namespace engine;

void Level6::start() {
    PopUp::hint(*this, lang_static::level6_1);
    if (!plants) log().warning("Level6: no flower pots to count");
    startRoutine(showCounter());
}

Routine Level6::showCounter() {
    co_await waitSeconds(kCounterDelay);
    if (!obj) {
        log().warning("Level6: no counter panel");
        co_return;
    }
    popInCounter(*obj);
    // Stays false when there is no panel, so fixedUpdate then never writes the label.
    show_count = true;
}

void Level6::fixedUpdate() {
    if (!plants) return;
    const int standing = plants->childCount();
    if (standing == kPotsAfterFirst && !plantsShow) {
        PopUp::hint(*this, lang_static::level6_2);
        plantsShow = true;
    }
    if (standing == 0 && !end) {
        PopUp::hint(*this, lang_static::level6_3);
        end = true;
    }
    if (show_count && text) writeCounterText(text->text, lang_static::level6_4, standing);
}
