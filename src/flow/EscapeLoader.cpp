/*
 * Connects the menu button to play(), which asks for ads, sets the kind of run in DailyRun::day
 * and then has the router open it.
 */
#include "flow/EscapeLoader.h"

#include "ads/MySDK.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "flow/InitMenu.h"
#include "i18n/lang_static.h"
#include "state/DailyRun.h"

void EscapeLoader::start() {
    auto* button = getComponent<engine::Button>();
    if (!button) {
        log().warning("[EscapeLoader] \"{}\" has no button to listen to", gameObject()->path());
        return;
    }
    button->onClick.addListener([self = engine::Ref<EscapeLoader>(this)] {
        if (self) self->play();
    });
    if (daily && best) best->text = lang_static::daily_best + std::to_string(DailyRun::bestOf(DailyRun::today(engine())));
}

void EscapeLoader::play() {
    if (MySDK::Instance) {
        MySDK::Instance->ShowBanner();
        MySDK::Instance->ShowInterstitial();
    }
    if (!InitMenu::Instance) {
        log().warning("[EscapeLoader] No scene router; the escape run cannot open");
        return;
    }
    // Must be set before the run opens, since RunGhost picks its file by it. The ordinary button
    // clears it, or an earlier daily run's day would carry over.
    DailyRun::day = daily ? DailyRun::today(engine()) : std::string();
    InitMenu::Instance->openEscape();
}
