/*
 * Opens and closes the settings panel and stops game time with it. show() goes through the delayed
 * routine open(), while losing focus opens the panel at once; both set showed, which keeps show()
 * from starting a second opening.
 */
#include "menu/PlaySettings.h"

#include "ads/MySDK.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Settings.h"

namespace {
const bool declared = engine::Settings::declare(
    {"pause.onFocusLoss", engine::SettingKind::Bool,
     "whether a level pauses itself when the window loses focus or is minimised (true)", false,
     engine::SettingScope::Player});
}  // namespace

void PlaySettings::show() {
    if (showed) return;
    startRoutine(open());
}

engine::Routine PlaySettings::open() {
    // Set before the wait, so another press during the 0.3 s finds it true and does nothing.
    showed = true;
    co_await engine::waitSeconds(kOpenDelaySeconds);
    if (settings) settings->setActive(true);
    engine().time().timeScale = 0;
}

void PlaySettings::onApplicationPause(bool paused) {
    (void)declared;
    if (!paused || !pauseOnFocusLoss) return;
    const auto* config = engine().service<engine::Settings>();
    // Without a settings service the panel still opens, the same as for the default of true.
    if (config && !config->getBool("pause.onFocusLoss", true)) return;
    // The player is away: the game stops now, not after the button's short delay.
    stopAllRoutines();
    showed = true;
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
    // The time scale belongs to the engine, not to the level, so a 0 left by the panel would carry
    // over into the menu.
    engine().time().timeScale = 1;
    auto* scenes = engine().service<engine::SceneManager>();
    if (!scenes) {
        log().error("[PlaySettings] No scene manager; the menu cannot open");
        return;
    }
    scenes->loadScene(1);
}
