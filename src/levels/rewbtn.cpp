#include "levels/rewbtn.h"

#include "engine/ui/Button.h"
#include "player/GameHooks.h"

using namespace engine;

void rewbtn::start() {
    auto* button = getComponent<Button>();
    if (!button) {
        log().warning("rewbtn: \"{}\" has no Button", gameObject()->path());
        return;
    }
    button->onClick.addListener([] {
        if (GameHooks::showRewarded) GameHooks::showRewarded("x3");
    });
}
