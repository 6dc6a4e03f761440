/*
 * Sends level4_2, the hint between the two that Level4 sends.
 */
#include "levels/Level4_dop.h"

#include "i18n/lang_static.h"
#include "levels/PopUp.h"

void Level4_dop::start() { PopUp::hint(*this, lang_static::level4_2); }
