#pragma once
// ObjectTemplate: an object tree loaded from a template file and kept in a
// dormant scene, where nothing wakes; copies of it go into live scenes.
//
//   GameObject* car = carTemplate->instantiate(scene(), position, rotation);
//
// A copy gets fresh objects and components; references inside the template
// point at the copy's own objects.

#include "engine/core/Scene.h"

#include <memory>
#include <string>

namespace engine {

class ObjectTemplate {
public:
    ObjectTemplate(std::string key, std::unique_ptr<Scene> store, GameObject* root);
    ~ObjectTemplate();
    ObjectTemplate(const ObjectTemplate&) = delete;
    ObjectTemplate& operator=(const ObjectTemplate&) = delete;

    // Catalogue key the template was loaded under.
    const std::string& key() const { return key_; }
    const GameObject& root() const { return *root_; }
    const std::string& name() const { return root_->name(); }

    // A woken copy in scene, under parent (null: at the scene root).
    GameObject* instantiate(Scene& scene, Transform* parent = nullptr) const;
    GameObject* instantiate(Scene& scene, vec3 position, quat rotation, Transform* parent = nullptr) const;

private:
    std::string key_;
    std::unique_ptr<Scene> store_;  // dormant, owns the tree
    GameObject* root_;
};

}  // namespace engine
