#pragma once
// SceneAsset: a scene file, loaded and checked, kept in a dormant scene.
// Making it the active scene copies its objects into the new scene.

#include "engine/core/Scene.h"

#include <memory>
#include <string>

namespace engine {

class SceneAsset {
public:
    SceneAsset(std::string key, std::string name, std::unique_ptr<Scene> content);
    ~SceneAsset();
    SceneAsset(const SceneAsset&) = delete;
    SceneAsset& operator=(const SceneAsset&) = delete;

    // Catalogue key of the file.
    const std::string& key() const { return key_; }
    // The scene's name (the file's "name", else the key).
    const std::string& name() const { return name_; }
    const Scene& content() const { return *content_; }

    // Copies every object into scene, references between them remapped;
    // they wake when the scene's current batch ends.
    void populate(Scene& scene) const;

private:
    std::string key_;
    std::string name_;
    std::unique_ptr<Scene> content_;  // dormant
};

}  // namespace engine
