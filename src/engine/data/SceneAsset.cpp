/*
 * Copies the objects of a held scene into another, root by root through one shared copier, which
 * is finished only after the last root.
 */
#include "engine/data/SceneAsset.h"

#include "engine/data/ObjectCopier.h"

namespace engine {

SceneAsset::SceneAsset(std::string key, std::string name, std::unique_ptr<Scene> content)
    : key_(std::move(key)), name_(std::move(name)), content_(std::move(content)) {}

SceneAsset::~SceneAsset() = default;

void SceneAsset::populate(Scene& scene) const {
    ObjectCopier copier(scene);
    for (Transform* root : content_->rootTransforms()) copier.copy(*root->gameObject(), nullptr);
    copier.finish();
}

}  // namespace engine
