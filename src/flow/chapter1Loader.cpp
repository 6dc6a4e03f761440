/*
 * Sets up one level button from the saved progress, and on a tap shows the ads and hands key to
 * the router.
 */
#include "flow/chapter1Loader.h"

#include "ads/MySDK.h"
#include "engine/core/Log.h"
#include "flow/InitMenu.h"
#include "state/StaticValues.h"

void chapter1Loader::start() {
    // Makes level comparable with progress: at progress 3, levels 1 to 3 are done, 4 is open and 5
    // is locked.
    level -= 1;
    const int progress = StaticValues::level;
    if (level > progress) return;  // locked: the scene's lock stays, no listener
    if (level < progress && status) status->sprite = accept;
    if (play_btn) play_btn->onClick.addListener([self = engine::Ref<chapter1Loader>(this)] {
        if (self) self->play();
    });
    if (locked) locked->setActive(false);
}

void chapter1Loader::play() {
    if (MySDK::Instance) {
        MySDK::Instance->ShowBanner();
        MySDK::Instance->ShowInterstitial();
    }
    if (!InitMenu::Instance) {
        log().warning("[chapter1Loader] No scene router; level {} cannot open", level + 1);
        return;
    }
    InitMenu::Instance->openHome(key);
}
