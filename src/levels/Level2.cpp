/*
 * Sends a single hint through PopUp when the component starts.
 */
#include "levels/Level2.h"

#include "i18n/lang_static.h"
#include "levels/PopUp.h"

void Level2::start() { PopUp::hint(*this, lang_static::level2_1); }
