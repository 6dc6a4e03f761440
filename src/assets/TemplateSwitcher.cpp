/*
 * At start each listed template is requested from the catalogue; a success is kept in
 * _assetHandles under its key and then prompts a switch to the saved hat. SwitchTemplate needs
 * both a loaded handle and a list entry for the key, and only then replaces the copy in the scene.
 */
#include "assets/TemplateSwitcher.h"

#include "engine/core/Log.h"
#include "engine/data/AssetCatalogue.h"
#include "state/StaticValues.h"

void TemplateSwitcher::start() {
    PreloadAssets();
    Instance = this;
}

void TemplateSwitcher::onDestroy() {
    for (auto& [key, handle] : _assetHandles) handle.release();
    _assetHandles.clear();
}

void TemplateSwitcher::PreloadAssets() {
    auto* catalogue = engine().service<engine::AssetCatalogue>();
    for (const auto& entry : templatesToLoad) {
        if (!catalogue) {
            log().error("Failed to load: {}", entry.key);
            continue;
        }
        auto handle = catalogue->load<engine::ObjectTemplate>(entry.assetReference.runtimeKey());
        engine::Ref<TemplateSwitcher> self = this;
        // The callback copies the key because it can run after this loop has ended, and its Ref
        // drops a result that arrives once the switcher is gone.
        handle.onCompleted([self, key = entry.key](const engine::AssetHandle<engine::ObjectTemplate>& done) {
            TemplateSwitcher* me = self.get();
            if (!me) return;
            if (!done.succeeded()) {
                me->log().error("Failed to load: {}", key);
                return;
            }
            me->_assetHandles[key] = done;
            // The saved key is tried, not the one just loaded: with "b" saved and "a" finishing
            // first, the lookup finds nothing and the scene stays as it is until "b" arrives.
            if (StaticValues::hatkey) me->SwitchTemplate(*StaticValues::hatkey);
        });
    }
}

void TemplateSwitcher::SwitchTemplate(std::string key) {
    auto found = _assetHandles.find(key);
    if (found == _assetHandles.end()) return;
    auto loaded = found->second.result();
    if (!loaded) return;
    for (const auto& entry : templatesToLoad) {
        // With duplicate keys the first entry gives the spawn point, while the handle is from the
        // load that finished last.
        if (entry.key != key) continue;
        DestroyCurrentInstance();
        CreateNewInstance(entry, *loaded);
        return;
    }
}

void TemplateSwitcher::DestroyCurrentInstance() {
    if (!_currentInstance) return;
    // Destruction waits for the end of the frame; switched off now, the old
    // copy is never seen, or found, next to the new one.
    _currentInstance->setActive(false);
    destroy(_currentInstance.get());
    _currentInstance = nullptr;
}

void TemplateSwitcher::CreateNewInstance(const TemplateSpawnInfo& spawnInfo, const engine::ObjectTemplate& loaded) {
    // The chosen transform serves as both the copy's parent and its starting pose; with neither
    // set, the copy goes to the scene root.
    engine::Transform* parent = spawnInfo.spawnPoint ? spawnInfo.spawnPoint.get() : defaultSpawnParent.get();
    engine::GameObject* copy = parent ? loaded.instantiate(scene(), parent->position(), parent->rotation(), parent)
                                      : loaded.instantiate(scene());
    _currentInstance = copy;
    log().info("Spawned {} at {}", spawnInfo.key, parent ? parent->gameObject()->name() : std::string("the scene root"));
}
