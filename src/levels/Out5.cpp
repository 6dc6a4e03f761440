/*
 * Fills in the hooks RatHunt calls.
 */
#include "levels/Out5.h"

#include "i18n/lang_static.h"
#include "levels/LevelCounter.h"

const std::string& Out5::startHint() const { return lang_static::level14_1; }

bool Out5::huntDone(int free) const { return free <= kLeftAtExit; }

// Turns free rats into caught ones: 60 free shows 68 - 60 = 8.
void Out5::writeCounter(int free) {
    if (text) writeCounterText(text->text, lang_static::level14_2, kRats - free);
}
