#include "levels/Level6.h"

#include "levels/CounterText.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "i18n/lang_static.h"
#include "levels/PopUp.h"
#include "tween/MicroTween.h"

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
    Transform& panel = *obj->transform();
    MicroTween::Scale(panel, vec3(0), 0, MicroTween::EaseType::Linear);
    obj->gameObject()->setActive(true);
    show_count = true;
    MicroTween::Scale(panel, vec3(1), 0.5f, MicroTween::EaseType::Linear);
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
