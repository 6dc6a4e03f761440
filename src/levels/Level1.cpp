/*
 * Sends three hints to PopUp: at the start, on the first Player contact, and when fixedUpdate sees
 * the flag in GameController.
 */
#include "levels/Level1.h"

#include "engine/physics/Collider.h"
#include "i18n/lang_static.h"
#include "levels/GameController.h"
#include "levels/PopUp.h"

using namespace engine;

void Level1::start() { PopUp::hint(*this, lang_static::level1_1); }

void Level1::fixedUpdate() {
    if (saus || !GameController::instance || !GameController::instance->sasuage) return;
    // Set before the hint, so later steps return above.
    saus = true;
    PopUp::hint(*this, lang_static::level1_3);
}

void Level1::onTriggerEnter(Collider& other) {
    if (bot || !other.gameObject()->compareTag("Player")) return;
    bot = true;
    PopUp::hint(*this, lang_static::level1_2);
}
