#pragma once
// TemplateSwitcher: preloads a set of object templates, each under a key,
// and keeps at most one copy of one of them in the scene, at that
// template's spawn point. It shows the kitten's hat: the hat shop switches
// it to the hat being tried on, and every load that completes puts on the
// hat saved in the game state (StaticValues.hatkey) afresh.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/data/AssetRef.h"
#include "engine/data/ObjectTemplate.h"

#include <map>
#include <string>
#include <vector>

class TemplateSwitcher : public engine::Component {
public:
    struct TemplateSpawnInfo {
        std::string key;                                       // exact, case-sensitive
        engine::AssetRef<engine::ObjectTemplate> assetReference;
        engine::Ref<engine::Transform> spawnPoint;             // none: defaultSpawnParent
    };

    std::vector<TemplateSpawnInfo> templatesToLoad;   // the templates, each with its key and spawn point
    engine::Ref<engine::Transform> defaultSpawnParent;  // where a copy goes when its entry has no spawn point
    // Successful loads by key, and the copy now in the scene. Not scene
    // fields: they only exist while the game runs.
    std::map<std::string, engine::AssetHandle<engine::ObjectTemplate>> _assetHandles;
    engine::Ref<engine::GameObject> _currentInstance;

    // The switcher that started last; not cleared when it is destroyed.
    static inline engine::Ref<TemplateSwitcher> Instance;

    void start() override;
    void onDestroy() override;

    // Replaces the current copy by one of the template loaded under key; a
    // key not loaded (yet, or ever) changes nothing and logs nothing.
    void SwitchTemplate(std::string key);
    void DestroyCurrentInstance();

    void PreloadAssets();
    void CreateNewInstance(const TemplateSpawnInfo& spawnInfo, const engine::ObjectTemplate& loaded);
};

template <>
inline void engine::registerType<TemplateSwitcher::TemplateSpawnInfo>() {
    engine::reflectRecord<TemplateSwitcher::TemplateSpawnInfo>("TemplateSpawnInfo")
        .field("key", &TemplateSwitcher::TemplateSpawnInfo::key)
        .field("assetReference", &TemplateSwitcher::TemplateSpawnInfo::assetReference)
        .field("spawnPoint", &TemplateSwitcher::TemplateSpawnInfo::spawnPoint);
}

template <>
inline void engine::registerType<TemplateSwitcher>() {
    engine::reflect<TemplateSwitcher>("TemplateSwitcher")
        .field("templatesToLoad", &TemplateSwitcher::templatesToLoad)
        .field("defaultSpawnParent", &TemplateSwitcher::defaultSpawnParent)
        .field("_currentInstance", &TemplateSwitcher::_currentInstance)
        .method("SwitchTemplate", &TemplateSwitcher::SwitchTemplate)
        .method("DestroyCurrentInstance", &TemplateSwitcher::DestroyCurrentInstance);
    engine::Statics::add("TemplateSwitcher", [] { TemplateSwitcher::Instance = nullptr; });
}
