/*
 * Registers the component types of the menu and scene-loading code with the engine; calls after
 * the first return at once.
 */
#include "flow/FlowTypes.h"

#include "flow/chapter1Loader.h"
#include "flow/Chapter2Loader.h"
#include "flow/EscapeLoader.h"
#include "flow/InitMenu.h"
#include "flow/level_ui.h"
#include "flow/LevelHeader.h"
#include "flow/LoadingSpinner.h"
#include "flow/NoticeWindow.h"
#include "flow/sdk_loader.h"

void registerFlowTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    // Set before the registrations, so a call made while they run would return here and not
    // register the types twice.
    registered = true;
    engine::registerType<chapter1Loader>();
    engine::registerType<Chapter2Loader>();
    engine::registerType<EscapeLoader>();
    engine::registerType<InitMenu>();
    engine::registerType<level_ui>();
    engine::registerType<LevelHeader>();
    engine::registerType<LoadingSpinner>();
    engine::registerType<NoticeWindow>();
    engine::registerType<sdk_loader>();
}
