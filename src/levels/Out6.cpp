/*
 * Fills in the hooks RatHunt calls, passing the free count unchanged to the label.
 */
#include "levels/Out6.h"

#include "i18n/lang_static.h"
#include "levels/LevelCounter.h"

const std::string& Out6::startHint() const { return lang_static::level15_1; }

bool Out6::huntDone(int free) const { return free == 0; }

void Out6::writeCounter(int free) {
    if (text) writeCounterText(text->text, lang_static::level15_2, free);
}
