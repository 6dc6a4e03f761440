#include "menu/MenuTypes.h"

#include "menu/AnimMenu.h"
#include "menu/AutoScrollToTop.h"
#include "menu/BoundShortcut.h"
#include "menu/ControlsPanel.h"
#include "menu/MenuAnim.h"
#include "menu/PlaySettings.h"

void registerMenuTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    engine::registerType<AnimMenu>();
    engine::registerType<AutoScrollToTop>();
    engine::registerType<BoundShortcut>();
    engine::registerType<ControlsPanel>();
    engine::registerType<MenuAnim>();
    engine::registerType<PlaySettings>();
}
