/*
 * Sends one hint at the start and does nothing afterwards.
 */
#include "levels/Level5.h"

#include "i18n/lang_static.h"
#include "levels/PopUp.h"

void Level5::start() { PopUp::hint(*this, lang_static::level5_1); }
