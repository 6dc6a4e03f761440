/*
 * Gives its one hint through PopUp as the component starts.
 */
#include "levels/Level7.h"

#include "i18n/lang_static.h"
#include "levels/PopUp.h"

void Level7::start() { PopUp::hint(*this, lang_static::level7_1); }
