#pragma once
// FileReadContext: what fields read from a scene or template file resolve
// against: objects by their file id, components by type on them, and
// templates and assets by catalogue key.

#include "engine/core/Reflect.h"

#include <string>
#include <unordered_map>

namespace engine {

class AssetResolver;

class FileReadContext : public ReadContext {
public:
    explicit FileReadContext(AssetResolver& assets) : assets_(&assets) {}

    // Adds an object under its file id; false when the id is taken.
    bool add(const std::string& id, GameObject& object) { return ids_.emplace(id, &object).second; }
    GameObject* find(const std::string& id) const;

    GameObject* resolveObject(const Json& ref) override;
    Component* resolveComponent(const Json& ref, const TypeInfo* type) override;
    std::shared_ptr<const void> resolveAsset(const std::string& key, std::type_index type) override;
    void checkAssetKey(const std::string& key, std::type_index type) override;

private:
    GameObject& target(const Json& ref, bool componentAllowed);

    AssetResolver* assets_;
    std::unordered_map<std::string, GameObject*> ids_;
};

}  // namespace engine
