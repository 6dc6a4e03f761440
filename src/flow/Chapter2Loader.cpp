/*
 * Opens a level button once progress reaches its level, marks finished levels, and on a click asks
 * for ads before the router opens the scene.
 */
#include "flow/Chapter2Loader.h"

#include "ads/MySDK.h"
#include "engine/core/Log.h"
#include "flow/InitMenu.h"
#include "state/StaticValues.h"

void Chapter2Loader::start() {
    // Level 7 becomes 6: with progress 6 it is open but unmarked, with 7 it is marked done.
    level -= 1;
    const int progress = StaticValues::level;
    if (level > progress) return;  // locked: the scene's lock stays, no listener
    if (level < progress && status) status->sprite = accept;
    if (play_btn) play_btn->onClick.addListener([self = engine::Ref<Chapter2Loader>(this)] {
        if (self) self->play();
    });
    if (locked) locked->setActive(false);
}

void Chapter2Loader::play() {
    if (MySDK::Instance) {
        MySDK::Instance->ShowBanner();
        if (showad) MySDK::Instance->ShowInterstitial();
    }
    if (!InitMenu::Instance) {
        log().warning("[Chapter2Loader] No scene router; level {} cannot open", level + 1);
        return;
    }
    InitMenu::Instance->openOut(key);
}
