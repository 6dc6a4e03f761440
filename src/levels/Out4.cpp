/*
 * Supplies the texts for SausageHunt and adds one contact of its own.
 */
#include "levels/Out4.h"

#include "engine/physics/Collider.h"
#include "i18n/lang_static.h"
#include "levels/PopUp.h"

SausageHunt::Texts Out4::texts() const {
    return {lang_static::level13_1, lang_static::level13_2, lang_static::level13_3};
}

void Out4::onTriggerEnter(engine::Collider& other) {
    // The override replaces the base handler, so the base must be called explicitly.
    SausageHunt::onTriggerEnter(other);
    if (other.gameObject()->compareTag("LevelControl")) PopUp::hint(*this, lang_static::level13_4);
}
