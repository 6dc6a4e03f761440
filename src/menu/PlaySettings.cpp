#include "menu/PlaySettings.h"

#include "ads/MySDK.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"

void PlaySettings::show() {
    if (showed) return;
    startRoutine(open());
}

engine::Routine PlaySettings::open() {
    showed = true;
    co_await engine::waitSeconds(kOpenDelaySeconds);
    if (settings) settings->setActive(true);
    engine().time().timeScale = 0;
}

void PlaySettings::close() {
    showed = false;
    if (settings) settings->setActive(false);
    engine().time().timeScale = 1;
}

void PlaySettings::menu() {
    if (MySDK::Instance) MySDK::Instance->ShowInterstitial();
    engine().time().timeScale = 1;
    auto* scenes = engine().service<engine::SceneManager>();
    if (!scenes) {
        log().error("[PlaySettings] No scene manager; the menu cannot open");
        return;
    }
    scenes->loadScene(1);
}
