/*
 * Fills the play panel's captions once at start and its coin counter every frame, and answers its
 * two buttons by passing them on to the router, with StaticValues::level deciding between story,
 * restart and lock notice.
 */
#include "flow/level_ui.h"

#include "engine/core/Log.h"
#include "flow/InitMenu.h"
#include "i18n/lang_static.h"
#include "state/StaticValues.h"

#include <string>

namespace {
// Progress from which free mode opens.
constexpr int kFreeModeLevel = 10;
}  // namespace

void level_ui::start() {
    instance = this;
    if (freemode_text) freemode_text->text = lang_static::freeMode;
    if (StaticValues::level >= max_lvl && level_text) level_text->text = lang_static::restart;
}

void level_ui::update() {
    if (coins) coins->text = std::to_string(StaticValues::coins);
}

void level_ui::load() {
    // With max_lvl 5, a counter of 5 goes back to 0; 4 stays as it is.
    if (StaticValues::level >= max_lvl) StaticValues::level = 0;
    if (!InitMenu::Instance) {
        log().warning("[level_ui] No scene router; the story cannot open");
        return;
    }
    InitMenu::Instance->openHome(0);
}

void level_ui::load_inf() {
    // Progress 9 brings up the notice, 10 opens free mode.
    if (StaticValues::level < kFreeModeLevel) {
        if (window_lock) window_lock->setActive(true);
        return;
    }
    if (!InitMenu::Instance) {
        log().warning("[level_ui] No scene router; free mode cannot open");
        return;
    }
    InitMenu::Instance->openMain();
}
