/*
 * Adds the click handler once at start but looks up the SDK instance on each click, so without one
 * a click does nothing.
 */
#include "levels/rewbtn.h"

#include "ads/MySDK.h"
#include "engine/ui/Button.h"

using namespace engine;

void rewbtn::start() {
    auto* button = getComponent<Button>();
    if (!button) {
        log().warning("rewbtn: \"{}\" has no Button", gameObject()->path());
        return;
    }
    button->onClick.addListener([] {
        if (MySDK* sdk = MySDK::Instance.get()) sdk->ShowRewarded("x3");
    });
}
