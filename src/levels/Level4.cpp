/*
 * Answers a contact with a hint chosen by tag; the hint level4_2 is not sent here but by
 * Level4_dop when it starts.
 */
#include "levels/Level4.h"

#include "engine/physics/Collider.h"
#include "i18n/lang_static.h"
#include "levels/PopUp.h"

using namespace engine;

void Level4::onTriggerEnter(Collider& other) {
    const GameObject& touched = *other.gameObject();
    if (touched.compareTag("reshetka"))
        PopUp::hint(*this, lang_static::level4_1);
    else if (touched.compareTag("Eat"))
        PopUp::hint(*this, lang_static::level4_3);
}
