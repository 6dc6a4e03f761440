/*
 * Creates the ads manager on the first visit to the boot scene; on a later visit it waits and then
 * loads the menu by build index.
 */
#include "flow/sdk_loader.h"

#include "ads/MySDK.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/data/SceneManager.h"

void sdk_loader::start() {
    if (MySDK::Instance) {
        startRoutine(openMenuLater());
        return;
    }
    if (!sdk) {
        log().error("[sdk_loader] No ads manager template is set; the game cannot start");
        return;
    }
    sdk->instantiate(engine().activeScene());
}

engine::Routine sdk_loader::openMenuLater() {
    co_await engine::waitSeconds(MySDK::kMenuDelaySeconds);
    // Without a scene manager the routine ends quietly.
    if (auto* scenes = engine().service<engine::SceneManager>()) scenes->loadScene(1);
}
