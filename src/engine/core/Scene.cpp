#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"

#include <algorithm>

namespace engine {

Scene::Scene(Engine& engine, std::string name, bool dormant)
    : engine_(&engine), name_(std::move(name)), dormant_(dormant) {}

Scene::~Scene() {
    // Hooks have run (or never will, for a dormant scene): free the memory only.
    roots_.clear();
    objects_.clear();
}

GameObject* Scene::adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* go = object.get();
    objects_.push_back(std::move(object));
    if (parent && &parent->gameObject()->scene() == this) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
    } else {
        roots_.push_back(&go->transform_);
    }
    markStructureChanged();
    return go;
}

GameObject* Scene::createObject(std::string name, Transform* parent) {
    GameObject* go = adopt(std::make_unique<GameObject>(*this, std::move(name)), parent);
    if (batchDepth_ > 0) batchRoots_.push_back(go);
    else refreshActivation(*go);
    return go;
}

struct Scene::CopyPair {
    const Component* from;
    Component* to;
    const TypeInfo* type;
};

GameObject* Scene::copyTree(const GameObject& src, Transform* parent, RemapTable& remap, std::vector<CopyPair>& pairs) {
    GameObject* go = createObject(src.name(), parent);
    go->setTag(src.tag());
    go->setLayer(src.layer());
    go->active_ = src.activeSelf();
    go->setFileId(src.fileId());
    Transform& t = go->transform();
    t.setLocalPosition(src.transform().localPosition());
    t.setLocalRotation(src.transform().localRotation());
    t.setLocalScale(src.transform().localScale());
    remap.add(&src, go);
    remap.add(&src.transform(), &t);
    for (auto& c : src.components()) {
        const TypeInfo* type = TypeRegistry::instance().find(*c);
        if (!type || !type->create) {
            engine_->log().error("Cannot copy {} on {}: its type is not registered", typeid(*c).name(), src.path());
            continue;
        }
        std::unique_ptr<Component> copy = type->create();
        copy->enabled_ = c->enabled();
        Component* added = go->addComponent(std::move(copy));
        remap.add(c.get(), added);
        pairs.push_back({c.get(), added, type});
    }
    for (Transform* child : src.transform().children()) copyTree(*child->gameObject(), &t, remap, pairs);
    return go;
}

GameObject* Scene::copyAndWake(const GameObject& original, Transform* parent, const vec3* position, const quat* rotation) {
    RemapTable remap;
    std::vector<CopyPair> pairs;
    const size_t firstNew = batchRoots_.size();
    beginBatch();
    GameObject* root = copyTree(original, parent, remap, pairs);
    for (auto& p : pairs) copyFields(*p.type, p.to, p.from, remap);
    if (position) root->transform().setPosition(*position);
    if (rotation) root->transform().setRotation(*rotation);
    // Only the root wakes the copy; its descendants are reached from it.
    batchRoots_.erase(batchRoots_.begin() + long(firstNew) + 1, batchRoots_.end());
    endBatch();
    return root;
}

GameObject* Scene::instantiate(const GameObject& original, Transform* parent) {
    return copyAndWake(original, parent, nullptr, nullptr);
}

GameObject* Scene::instantiate(const GameObject& original, vec3 position, quat rotation, Transform* parent) {
    return copyAndWake(original, parent, &position, &rotation);
}

void Scene::endBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<GameObject*> woken;
    woken.swap(batchRoots_);
    // One copy (every instantiate) needs no ordering: walking the whole
    // scene for it would make a pool of n copies cost n times the scene.
    if (woken.size() == 1) {
        refreshActivation(*woken.front());
        return;
    }
    // Wake in scene order: sort the batch's top objects by their place in the tree walk.
    std::vector<GameObject*> ordered;
    forEachObject([&](GameObject& go) {
        if (std::find(woken.begin(), woken.end(), &go) != woken.end()) ordered.push_back(&go);
    });
    for (GameObject* go : ordered) {
        // Skip objects already reached as descendants of an earlier entry.
        bool covered = false;
        for (GameObject* other : ordered) {
            if (other == go) break;
            if (go->transform().isChildOf(&other->transform())) covered = true;
        }
        if (!covered) refreshActivation(*go);
    }
}

GameObject* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Transform* root : roots_) {
        if (root->gameObject()->name() != first) continue;
        if (slash == std::string_view::npos) return root->gameObject();
        if (Transform* t = root->find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

void Scene::refreshComponent(Component& c) {
    if (batchDepth_ > 0 || dormant_) return;
    GameObject& go = *c.gameObject_;
    if (go.activeInHierarchy() && !c.awoken_) {
        c.awoken_ = true;
        engine_->call(c, "awake", [&] { c.awake(); });
    }
    const bool want = c.enabled_ && go.activeInHierarchy() && c.awoken_;
    if (want && !c.live_) {
        c.live_ = true;
        engine_->call(c, "onEnable", [&] { c.onEnable(); });
    } else if (!want && c.live_) {
        c.live_ = false;
        engine_->call(c, "onDisable", [&] { c.onDisable(); });
    }
    if (!go.activeInHierarchy()) engine_->routines().stopAll(c);
}

void Scene::refreshActivation(GameObject& go) {
    if (batchDepth_ > 0 || dormant_) return;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < go.components_.size(); ++i) refreshComponent(*go.components_[i]);
    for (size_t i = 0; i < go.transform_.children_.size(); ++i)
        refreshActivation(*go.transform_.children_[i]->gameObject());
}

void Scene::moveTree(GameObject& root, Scene& to) {
    if (&to == this) return;
    std::vector<GameObject*> tree;
    auto collect = [&](auto&& self, GameObject& g) -> void {
        tree.push_back(&g);
        for (Transform* c : g.transform_.children_) self(self, *c->gameObject());
    };
    collect(collect, root);
    if (!root.transform_.parent_) {
        std::erase(roots_, &root.transform_);
        to.roots_.push_back(&root.transform_);
    }
    for (GameObject* g : tree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == g; });
        if (it == objects_.end()) continue;
        to.objects_.push_back(std::move(*it));
        objects_.erase(it);
        g->scene_ = &to;
    }
    markStructureChanged();
    to.markStructureChanged();
}

const std::vector<Component*>& Scene::callOrder() {
    if (orderDirty_) {
        order_.clear();
        forEachObject([&](GameObject& go) {
            for (auto& c : go.components_) order_.push_back(c.get());
        });
        orderDirty_ = false;
    }
    return order_;
}

void Scene::destroyNow(Component& c) {
    GameObject& go = *c.gameObject_;
    if (c.live_) {
        c.live_ = false;
        engine_->call(c, "onDisable", [&] { c.onDisable(); });
    }
    if (c.awoken_) engine_->call(c, "onDestroy", [&] { c.onDestroy(); });
    engine_->routines().stopAll(c);
    auto it = std::find_if(go.components_.begin(), go.components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it != go.components_.end()) go.components_.erase(it);
    markStructureChanged();
}

void Scene::destroyNow(GameObject& go) {
    go.destroyPending_ = true;
    while (!go.transform_.children_.empty()) destroyNow(*go.transform_.children_.back()->gameObject());
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        c.destroying_ = true;
        if (c.live_) {
            c.live_ = false;
            engine_->call(c, "onDisable", [&] { c.onDisable(); });
        }
    }
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.awoken_) engine_->call(c, "onDestroy", [&] { c.onDestroy(); });
        engine_->routines().stopAll(c);
    }
    // Hooks may have added children meanwhile; they go too.
    while (!go.transform_.children_.empty()) destroyNow(*go.transform_.children_.back()->gameObject());
    auto& list = go.transform_.parent_ ? go.transform_.parent_->children_ : roots_;
    std::erase(list, &go.transform_);
    go.transform_.parent_ = nullptr;
    // From the back: children go before their parents and the newest first,
    // so the object is nearly always at the end (a search from the front
    // made leaving a scene of n objects cost n squared).
    auto it = std::find_if(objects_.rbegin(), objects_.rend(), [&](auto& p) { return p.get() == &go; });
    if (it != objects_.rend()) objects_.erase(std::next(it).base());
    markStructureChanged();
}

void Scene::destroyAll() {
    while (!roots_.empty()) destroyNow(*roots_.back()->gameObject());
    objects_.clear();
}

}  // namespace engine
