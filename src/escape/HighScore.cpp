/*
 * Writes the localized prefix and the record into the object's label once, at start; without a
 * Text component it does nothing.
 */
#include "escape/HighScore.h"

#include "escape/GameDifficultyAndScore.h"
#include "i18n/lang_static.h"
#include "state/StaticValues.h"

#include <string>

void HighScore::start() {
    text = getComponent<engine::Text>();
    if (text) text->text = lang_static::rekord + std::to_string(GameDifficultyAndScore::record());
}
