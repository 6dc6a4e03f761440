#include "menu/MenuTypes.h"

#include "menu/AnimMenu.h"
#include "menu/AssistPanel.h"
#include "menu/AutoScrollToTop.h"
#include "menu/MenuAnim.h"
#include "menu/PlaySettings.h"

void registerMenuTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    engine::registerType<AnimMenu>();
    engine::registerType<AssistPanel>();
    engine::registerType<AutoScrollToTop>();
    engine::registerType<MenuAnim>();
    engine::registerType<PlaySettings>();
}
