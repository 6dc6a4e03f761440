#include "ads/MySDK.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"
#include "i18n/lang_static.h"
#include "state/SaveS.h"

#include <cctype>
#include <cstdlib>

void MySDK::awake() {
    if (Instance && Instance.get() != this) {
        destroy(gameObject());
        return;
    }
    Instance = this;
    engine().keepAcrossLoads(*gameObject());
}

void MySDK::start() {
    if (Instance.get() != this) return;
    SaveS::load();
    if (fps_lock) engine().time().targetFrameRate = kLockedFrameRate;
    chooseLanguage();
    ShowBanner();
    startRoutine(load_scene());
}

engine::Routine MySDK::load_scene() {
    co_await engine::waitSeconds(kMenuDelaySeconds);
    auto* scenes = engine().service<engine::SceneManager>();
    if (!scenes) {
        log().error("[MySDK] No scene manager; the menu cannot open");
        co_return;
    }
    scenes->loadScene(1);
}

void MySDK::chooseLanguage() {
    const std::string lang = systemLanguage();
    if (lang == "en") lang_static::en();
    else if (lang == "fr") lang_static::fr();
    else if (lang == "de") lang_static::de();
    else if (lang == "it") lang_static::it();
}

std::string MySDK::systemLanguage() const {
    std::string name = deviceLanguage;
    if (name.empty()) {
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(variable);
            if (value && *value) {
                name = value;
                break;
            }
        }
    }
    // "de_DE.UTF-8", "de-AT" and "DE" all name German.
    std::string code;
    for (char c : name) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return code.size() == 2 ? code : std::string();
}

void MySDK::ShowBanner() { log().info("[MySDK] Banner requested"); }

void MySDK::ShowInterstitial() { log().info("[MySDK] Interstitial requested"); }

void MySDK::ShowRewarded(std::string placement) {
    place = std::move(placement);
    log().info("[MySDK] Rewarded requested for \"{}\"", place);
}

void MySDK::gamabannerclose() { log().info("[MySDK] Banner closed"); }
