/*
 * Keeps one router alive across scene loads and turns menu requests into asynchronous loads.
 * openMain, openHome, openOut, openEscape and reopen all end in LoadScene, run as a routine: it
 * puts up the overlay, asks the scene manager for the scene by key and waits frame by frame until
 * the handle is done, while a completion callback activates the scene. OpenMenu goes straight to
 * the scene manager instead. awake has to run first, because it sets the Instance that the menu
 * buttons call through.
 */
#include "flow/InitMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ObjectTemplate.h"

void InitMenu::awake() {
    // A later copy returns here, before it could replace Instance or be kept across loads itself.
    if (Instance && Instance.get() != this) {
        destroy(gameObject());
        return;
    }
    Instance = this;
    engine().keepAcrossLoads(*gameObject());
}

void InitMenu::OpenMenu() {
    auto* scenes = engine().service<engine::SceneManager>();
    if (!scenes) {
        log().error("[InitMenu] No scene manager; the menu cannot open");
        return;
    }
    scenes->loadScene(1);
}

void InitMenu::openMain() { startRoutine(LoadScene(_infScene, engine::LoadSceneMode::Single)); }

void InitMenu::openHome(int index) { openFrom(_homeScenes, index, "_homeScenes"); }

void InitMenu::openOut(int lvl) { openFrom(_outScene, lvl, "_outScene"); }

void InitMenu::openEscape() { startRoutine(LoadEscape()); }

void InitMenu::reopen(const std::string& key) {
    startRoutine(LoadScene(engine::AssetRef<engine::SceneAsset>(key), engine::LoadSceneMode::Single));
}

void InitMenu::openFrom(const std::vector<engine::AssetRef<engine::SceneAsset>>& list, int index,
                        const char* listName) {
    // For a list of 3, indexes 0 to 2 pass; -1 and 3 are logged and start no load.
    if (index < 0 || size_t(index) >= list.size()) {
        log().error("[InitMenu] {} has no scene {} (it holds {})", listName, index, list.size());
        return;
    }
    startRoutine(LoadScene(list[size_t(index)], engine::LoadSceneMode::Single));
}

engine::Routine InitMenu::LoadEscape() { return LoadScene(_escapeScene, engine::LoadSceneMode::Single); }

// The scene reference is taken by value so the coroutine owns its copy; reopen passes a temporary.
engine::Routine InitMenu::LoadScene(engine::AssetRef<engine::SceneAsset> sceneRef, engine::LoadSceneMode mode) {
    auto* scenes = engine().service<engine::SceneManager>();
    if (!scenes) {
        log().error("[InitMenu] No scene manager; scene \"{}\" cannot load", sceneRef.runtimeKey());
        co_return;
    }
    engine::Ref<engine::GameObject> overlay;
    if (loaderTemplate) overlay = loaderTemplate->instantiate(engine().activeScene());

    const std::string key = sceneRef.runtimeKey();
    _currentHandle = scenes->loadSceneAsync(key, mode, true, 100);
    engine::Engine* e = &engine();
    // The callback captures what it needs by value and not this; overlay comes along for the
    // failure case.
    _currentHandle.onCompleted([scenes, e, key, overlay](const engine::AssetHandle<engine::SceneInstance>& done) {
        if (done.succeeded()) {
            if (auto instance = done.result()) scenes->activate(*instance);
            return;
        }
        // A load that fails must not strand the player under the overlay:
        // it goes, the reason is logged, and the current scene stays.
        e->log().error("[InitMenu] Scene \"{}\" did not load: {}", key, done.error());
        if (overlay) e->destroy(overlay.get());
    });

    while (!_currentHandle.isDone()) co_await engine::nextFrame();
}
