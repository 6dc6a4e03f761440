/*
 * Chooses a hint by the tag of the object entered: the tags are tested in turn, one contact sends
 * at most one hint, and other tags are ignored.
 */
#include "levels/Level3.h"

#include "engine/physics/Collider.h"
#include "i18n/lang_static.h"
#include "levels/PopUp.h"

using namespace engine;

void Level3::onTriggerEnter(Collider& other) {
    const GameObject& touched = *other.gameObject();
    if (touched.compareTag("reshetka"))
        PopUp::hint(*this, lang_static::level3_1);
    else if (touched.compareTag("Button"))
        PopUp::hint(*this, lang_static::level3_2);
    else if (touched.compareTag("Eat"))
        PopUp::hint(*this, lang_static::level3_3);
}
