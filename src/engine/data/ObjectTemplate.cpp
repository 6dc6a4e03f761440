/*
 * Holds a template's object tree and passes its root to Scene::instantiate for each copy.
 */
#include "engine/data/ObjectTemplate.h"

namespace engine {

// root must be an object of store and not null: it is kept as a plain pointer and dereferenced
// unchecked.
ObjectTemplate::ObjectTemplate(std::string key, std::unique_ptr<Scene> store, GameObject* root)
    : key_(std::move(key)), store_(std::move(store)), root_(root) {}

ObjectTemplate::~ObjectTemplate() = default;

GameObject* ObjectTemplate::instantiate(Scene& scene, Transform* parent) const {
    return scene.instantiate(*root_, parent);
}

GameObject* ObjectTemplate::instantiate(Scene& scene, vec3 position, quat rotation, Transform* parent) const {
    return scene.instantiate(*root_, position, rotation, parent);
}

}  // namespace engine
