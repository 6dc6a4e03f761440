#pragma once
// InitMenu: the scene router. It comes with the first menu scene, survives
// every later scene load, and opens the play scenes through the asset
// catalogue with a loading overlay on screen, or the menu by build index.
// Every later copy (the menu is entered again after each level) removes
// itself at creation.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/data/AssetRef.h"
#include "engine/data/SceneAsset.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TemplateRef.h"

#include <vector>

class InitMenu : public engine::Component {
public:
    engine::AssetRef<engine::SceneAsset> _infScene;                 // the free-mode scene
    std::vector<engine::AssetRef<engine::SceneAsset>> _homeScenes;  // Chapter 1 levels; a home button's key indexes it
    std::vector<engine::AssetRef<engine::SceneAsset>> _outScene;    // Chapter 2 levels; a city button's key indexes it
    engine::AssetRef<engine::SceneAsset> _escapeScene;              // the escape run
    engine::TemplateRef loaderTemplate;                             // the loading overlay, copied at every load
    // The latest scene load; set by the load routine, never released. Not a
    // scene field: it only exists while the game runs.
    engine::AssetHandle<engine::SceneInstance> _currentHandle;

    static inline engine::Ref<InitMenu> Instance;  // the router kept for the whole run

    void awake() override;

    // The menu by build index, without overlay or catalogue.
    void OpenMenu();
    void openMain();
    void openHome(int index);
    void openOut(int lvl);
    void openEscape();
    // Opens a scene again by its catalogue key (a level played once more).
    void reopen(const std::string& key);

    // The load routine: overlay, catalogue load, activation, wait until done.
    engine::Routine LoadScene(engine::AssetRef<engine::SceneAsset> sceneRef, engine::LoadSceneMode mode);
    engine::Routine LoadEscape();

private:
    // Starts LoadScene for one entry of a list, or logs a bad index.
    void openFrom(const std::vector<engine::AssetRef<engine::SceneAsset>>& list, int index, const char* listName);
};

template <>
inline void engine::registerType<InitMenu>() {
    engine::reflect<InitMenu>("InitMenu")
        .field("_infScene", &InitMenu::_infScene)
        .field("_homeScenes", &InitMenu::_homeScenes)
        .field("_outScene", &InitMenu::_outScene)
        .field("_escapeScene", &InitMenu::_escapeScene)
        .field("loaderTemplate", &InitMenu::loaderTemplate)
        .method("OpenMenu", &InitMenu::OpenMenu)
        .method("openMain", &InitMenu::openMain)
        .method("openHome", &InitMenu::openHome)
        .method("openOut", &InitMenu::openOut)
        .method("openEscape", &InitMenu::openEscape);
    engine::Statics::add("InitMenu", [] { InitMenu::Instance = nullptr; });
}
