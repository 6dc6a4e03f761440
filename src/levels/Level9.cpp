/*
 * Passes a single hint to PopUp when the component starts.
 */
#include "levels/Level9.h"

#include "i18n/lang_static.h"
#include "levels/PopUp.h"

void Level9::start() { PopUp::hint(*this, lang_static::level9_1); }
