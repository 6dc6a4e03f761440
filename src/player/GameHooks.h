#pragma once
// GameHooks: the calls a play scene makes into parts of the game that are
// optional where it runs: the ads manager, the sound-effect player, the
// escape run's score and the components of rats and watchers.
//
// Each hook is empty until the module that owns the service installs it
// (from a static initialiser, next to its class). An empty hook is the
// service being absent: the call is skipped, which is what the game does
// whenever an optional service is missing.


#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

struct GameHooks {
    // SoundController.instance.play(key): "hit", "mur", "coin", "click".
    static inline std::function<void(std::string_view key)> playSound;

    // The ads manager (MySDK.Instance): notification points without effect,
    // the banner and the full-screen adverts.
    static inline std::function<void()> adsLoadedAPI;
    static inline std::function<void()> adsReady;
    static inline std::function<void()> adsStop;
    static inline std::function<void()> gamabannerclose;
    static inline std::function<void()> showInterstitial;
    static inline std::function<void(const std::string& place)> showRewarded;

    // getDam() of the rat component on a "Rat" collider's parent.
    static inline std::function<void(engine::GameObject& ratParent)> ratHit;
    // The escape runner died: disable its PlayerController and set
    // GameDifficultyAndScore.instace.alive to false.
    static inline std::function<void(engine::GameObject& runner)> runnerDied;
    // The VisionTarget on an object, or null.
    static inline std::function<engine::Component*(engine::GameObject& object)> visionTargetOf;

    static void play(std::string_view key) {
        if (playSound) playSound(key);
    }
    static void call(const std::function<void()>& hook) {
        if (hook) hook();
    }
};
