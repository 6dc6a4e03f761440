#pragma once
// Scene: owns its game objects and their order.
//
// Objects are created with createObject or copied with instantiate; both
// wake the new objects at once (awake, onEnable) unless the scene is
// loading a batch, in which case everything wakes in scene order when the
// batch ends. A dormant scene holds object templates: nothing in it ever
// wakes or gets hooks.

#include "engine/core/GameObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, bool dormant = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    bool dormant() const { return dormant_; }
    // Build index or catalogue key the scene was loaded from (-1 / empty when made in code).
    int buildIndex = -1;
    std::string key;

    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // Copies original and everything under it into this scene. References
    // inside the copied tree point at the copies; references outside keep
    // their targets.
    GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* instantiate(const GameObject& original, vec3 position, quat rotation, Transform* parent = nullptr);

    // An object by slash-separated path from the scene root, active or not.
    GameObject* find(std::string_view path) const;
    // The first component of type T on an object active in the hierarchy, in scene order.
    template <class T>
    T* findComponent() const {
        T* found = nullptr;
        forEachObject([&](GameObject& go) {
            if (!found && go.activeInHierarchy()) found = go.getComponent<T>();
        });
        return found;
    }
    // Visits every object in scene order (roots in order, each before its children).
    template <class F>
    void forEachObject(F&& f) const {
        for (size_t i = 0; i < roots_.size(); ++i) visit(*roots_[i], f);
    }
    const std::vector<Transform*>& rootTransforms() const { return roots_; }
    std::vector<Transform*>& rootTransforms() { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Objects created between begin and end wake only at the end, in scene order.
    void beginBatch() { ++batchDepth_; }
    void endBatch();
    bool batching() const { return batchDepth_ > 0; }

    // Engine internals.
    void markStructureChanged() {
        orderDirty_ = placesDirty_ = true;
        activationChanged();
    }
    // An object's own active flag or a parent changed: what objects
    // remember of their activeInHierarchy is stale. Values are unique
    // across scenes, so an object moved to another scene never takes the
    // new scene's value for its own.
    void activationChanged() { activationEpoch_ = nextActivationEpoch(); }
    uint64_t activationEpoch() const { return activationEpoch_; }
    void refreshActivation(GameObject& root);
    void refreshComponent(Component& c);
    void moveTree(GameObject& root, Scene& to);
    // The components of objects active in the hierarchy, in scene order. Kept
    // as objects switch on and off; walked afresh only after the tree changed.
    const std::vector<Component*>& activeComponents();
    // The object's place in scene order (roots in order, each before its children).
    uint32_t placeOf(const GameObject& object);
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);
    void destroyAll();

private:
    template <class F>
    static void visit(Transform& t, F& f) {
        f(*t.gameObject());
        for (size_t i = 0; i < t.children().size(); ++i) visit(*t.children()[i], f);
    }
    GameObject* adopt(std::unique_ptr<GameObject> object, Transform* parent);
    struct CopyPair;
    GameObject* copyTree(const GameObject& src, Transform* parent, class RemapTable& remap,
                         std::vector<CopyPair>& pairs);
    GameObject* copyAndWake(const GameObject& original, Transform* parent, const vec3* position, const quat* rotation);
    void orderComponents();
    void list(Component& c, bool active);
    void sortInSceneOrder(std::vector<GameObject*>& tops);
    static bool underMarked(const GameObject& go);
    std::unique_ptr<GameObject> takeObject(GameObject& object);

    Engine* engine_;
    std::string name_;
    bool dormant_;
    int batchDepth_ = 0;
    std::vector<GameObject*> batchRoots_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> active_;  // sorted by Component::order_
    bool orderDirty_ = true;
    bool placesDirty_ = true;
    uint64_t activationEpoch_ = nextActivationEpoch();

    static uint64_t nextActivationEpoch();
};

}  // namespace engine
