/*
 * Ties four fixed keys to clip references, loads those that are set in awake() and plays them by
 * key. A key enters loadedClips only when its load succeeds, so finding it there is play()'s whole
 * readiness test. Loudness is worked out at each play, so a changed volume needs no notification.
 */
#include "audio/SoundController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/AssetCatalogue.h"
#include "state/StaticValues.h"

void SoundController::awake() {
    // A duplicate returns before references is filled, so its onDestroy() releases nothing.
    if (instance && instance.get() != this) {
        destroy(gameObject());
        return;
    }
    instance = this;
    engine().keepAcrossLoads(*gameObject());
    // The pointers lead to this component's own members, so the list must not outlive it or be
    // copied to another instance.
    references = {{"hit", &hitRef}, {"mur", &murRef}, {"coin", &coinRef}, {"click", &clickRef}};
    auto* catalogue = engine().service<engine::AssetCatalogue>();
    for (auto& [key, reference] : references) {
        if (!reference->isSet()) continue;
        if (!catalogue) {
            log().error("[SoundController] Failed to load: {}", key);
            continue;
        }
        engine::Ref<SoundController> self = this;
        // The key is copied into the callback, which then does not depend on the loop's binding
        // when the load completes.
        reference->loadAsync(*catalogue).onCompleted([self, key = key](const engine::AssetHandle<engine::AudioClip>& done) {
            SoundController* me = self.get();
            if (!me) return;
            if (auto clip = done.result(); done.succeeded() && clip)
                me->loadedClips[key] = clip;
            else
                me->log().error("[SoundController] Failed to load: {}", key);
        });
    }
}

void SoundController::onDestroy() {
    for (auto& [key, reference] : references) reference->releaseAsset();
}

// At a sound volume of 0.5, "hit" gives 0.35, "coin" 0.2 and "click" 0.25; any other key gives the
// full 0.5.
float SoundController::GetVolume(const std::string& zn) {
    const float v = StaticValues::soundVolume;
    if (zn == "hit") return v * 0.7f;
    if (zn == "coin") return v * 0.4f;
    if (zn == "click") return v * 0.5f;
    return v;
}

void SoundController::play(std::string zn) {
    // This switch is separate from the volume and is tested first, so a missing clip logs no
    // warning while sound is off.
    if (!StaticValues::sound) return;
    auto found = loadedClips.find(zn);
    if (found == loadedClips.end()) {
        log().warning("[SoundController] Sound not yet loaded or missing: {}", zn);
        return;
    }
    engine::AudioSource* s = source.get();
    if (!s) return;
    // A sound effect is never worth interrupting the game for.
    try {
        s->clip = found->second;
        s->volume = GetVolume(zn);
        s->stop();
        s->play();
    } catch (...) {
    }
}
