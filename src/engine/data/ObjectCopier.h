#pragma once
// ObjectCopier: copies object trees into a scene with one table of copies,
// so references between the copied trees, not only within one, point at the
// copies. Structure first (objects, transforms, components), then every
// field once all copies exist. The copies wake when the scene's batch ends.

#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"

#include <string>
#include <vector>

namespace engine {

class ObjectCopier {
public:
    explicit ObjectCopier(Scene& into);
    ~ObjectCopier();
    ObjectCopier(const ObjectCopier&) = delete;
    ObjectCopier& operator=(const ObjectCopier&) = delete;

    // Copies original's tree under parent (null: scene root). Copied file
    // ids get idPrefix + "/" in front when idPrefix is not empty, so two
    // copies of one template keep distinct ids.
    GameObject* copy(const GameObject& original, Transform* parent, const std::string& idPrefix = {});
    // Copies every field of every copied component; then ends the batch.
    void finish();
    // Objects copied so far.
    size_t count() const { return objects_; }

private:
    struct Pair {
        const Component* from;
        Component* to;
        const TypeInfo* type;
    };
    GameObject* copyTree(const GameObject& src, Transform* parent, const std::string& idPrefix);

    Scene* into_;
    RemapTable remap_;
    std::vector<Pair> pairs_;
    size_t objects_ = 0;
    bool finished_ = false;
};

// Objects in original's tree, original included.
size_t countObjects(const GameObject& original);

}  // namespace engine
