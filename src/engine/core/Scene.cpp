/*
 * Runs the life of a scene's objects: creation, copying, waking, moving and destruction. objects_
 * holds the memory in no particular order, while roots_ and the children of each transform give
 * the scene order. New objects pass through adopt, then wake through refreshActivation or, in a
 * batch, wait in batchRoots_ for endBatch. refreshComponent compares a component's flags with the
 * state it should be in and calls the hooks that close the gap. A tree change sets dirty flags,
 * and active_ and the place numbers are rebuilt when next read.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

// Removals happen mostly at the end (a tree is destroyed children last
// first), so the search starts there.
void eraseFromBack(std::vector<Transform*>& list, Transform* t) {
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == t) {
            list.erase(list.begin() + long(i));
            return;
        }
}

}  // namespace

bool Scene::underMarked(const GameObject& go) {
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        if (t->gameObject()->batchMark_ == 1) return true;
    return false;
}

uint64_t Scene::nextActivationEpoch() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

Scene::Scene(Engine& engine, std::string name, bool dormant)
    : engine_(&engine), name_(std::move(name)), dormant_(dormant) {}

Scene::~Scene() {
    // Hooks have run (or never will, for a dormant scene): free the memory only.
    roots_.clear();
    objects_.clear();
}

// Takes ownership and links the object into the tree. slot_ is its index in objects_, which lets
// takeObject remove it without a search. A parent from another scene is ignored and the object
// becomes a root here.
GameObject* Scene::adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* go = object.get();
    go->slot_ = objects_.size();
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

// Copies one object and recurses into its children, inside the caller's batch so nothing wakes
// yet. Registered fields are not copied here: pairs records which components to fill once remap
// knows the whole tree. A component of an unregistered type is logged and left out while the rest
// goes on.
GameObject* Scene::copyTree(const GameObject& src, Transform* parent, RemapTable& remap, std::vector<CopyPair>& pairs) {
    GameObject* go = createObject(src.name(), parent);
    go->setTag(src.tag());
    go->setLayer(src.layer());
    go->active_ = src.activeSelf();
    activationChanged();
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
    // The copy's root lands at this index, as copyTree creates it first. With 2 objects already
    // waiting and a tree of 3, the list grows to 5; indices 3 and 4 are erased and index 2, the
    // root, stays.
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
    // Objects under another of the batch wake with it; the rest wake in
    // scene order. The marks are gone before any hook runs, so a batch
    // begun by a hook starts clean.
    for (GameObject* go : woken) go->batchMark_ = 1;
    std::vector<GameObject*> tops;
    for (GameObject* go : woken)
        if (!underMarked(*go)) tops.push_back(go);
    if (tops.size() > 1) sortInSceneOrder(tops);
    for (GameObject* go : woken) go->batchMark_ = 0;
    for (GameObject* go : tops) refreshActivation(*go);
}

// Puts tops in scene order without visiting the whole tree. Mark 1 is a batch object, mark 2 an
// ancestor of a top; climbing stops at a marked ancestor, since the path above it is marked
// already. The walk takes a 1 without looking below it, follows a 2 and skips the rest. With roots
// A and B, and tops created under B and then under A, the one under A comes first.
void Scene::sortInSceneOrder(std::vector<GameObject*>& tops) {
    // Mark the objects above the tops, then walk only down those paths.
    for (GameObject* go : tops)
        for (Transform* t = go->transform_.parent_; t && t->gameObject()->batchMark_ == 0; t = t->parent_)
            t->gameObject()->batchMark_ = 2;
    std::vector<GameObject*> ordered;
    ordered.reserve(tops.size());
    auto walk = [&](auto&& self, Transform& t) -> void {
        GameObject& go = *t.gameObject();
        if (go.batchMark_ == 1) {
            ordered.push_back(&go);
        } else if (go.batchMark_ == 2) {
            for (Transform* child : t.children_) self(self, *child);
        }
    };
    for (Transform* root : roots_) walk(walk, *root);
    for (GameObject* go : tops)
        for (Transform* t = go->transform_.parent_; t && t->gameObject()->batchMark_ == 2; t = t->parent_)
            t->gameObject()->batchMark_ = 0;
    tops.swap(ordered);
}

GameObject* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Transform* root : roots_) {
        if (root->gameObject()->name() != first) continue;
        if (slash == std::string_view::npos) return root->gameObject();
        // A root whose name fits but lacks the rest of the path does not end the search: a later
        // root of the same name is still tried.
        if (Transform* t = root->find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

// Brings one component in line with its enabled flag and its object's activity. awake runs once,
// when the object is first found active, even if the component is disabled. Flags are set before
// each hook so that a hook leading back here does not repeat it.
void Scene::refreshComponent(Component& c) {
    if (dormant_) return;
    // A batch's objects are listed when the walk after it orders them.
    if (batchDepth_ > 0) {
        orderDirty_ = true;
        return;
    }
    GameObject& go = *c.gameObject_;
    list(c, go.activeInHierarchy());
    if (go.activeInHierarchy() && !c.awoken_) {
        c.awoken_ = true;
        engine_->call(c, "awake", [&] { c.awake(); });
    }
    // Worked out after awake, which may have switched the component or its object off.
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
    if (dormant_) return;
    if (batchDepth_ > 0) {
        orderDirty_ = true;
        return;
    }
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
        std::unique_ptr<GameObject> owned = takeObject(*g);
        if (!owned) continue;
        g->slot_ = to.objects_.size();
        to.objects_.push_back(std::move(owned));
        g->scene_ = &to;
    }
    markStructureChanged();
    to.markStructureChanged();
}

// Numbers inactive components too, so that list can later find the place of one that switches on.
// An inactive object keeps everything below it out of active_.
void Scene::orderComponents() {
    // The kept scene's components come first in call order.
    uint64_t next = &engine_->persistentScene() == this ? 0 : uint64_t(1) << 32;
    active_.clear();
    auto walk = [&](auto&& self, GameObject& go, bool parentActive) -> void {
        const bool active = parentActive && go.active_ && !dormant_;
        for (auto& c : go.components_) {
            c->order_ = next++;
            c->listed_ = active;
            if (active) active_.push_back(c.get());
        }
        for (Transform* child : go.transform_.children_) self(self, *child->gameObject(), active);
    };
    for (Transform* root : roots_) walk(walk, *root->gameObject(), true);
    orderDirty_ = false;
}

// Adds or removes one component at its sorted place: with orders 3, 5 and 9 in active_, a
// component of order 7 goes in before 9.
void Scene::list(Component& c, bool active) {
    if (c.listed_ == active) return;
    c.listed_ = active;
    if (active) engine_->joinFrame(c);
    // A changed tree is walked afresh before the list is next read.
    if (orderDirty_) return;
    // The search reads through the pointers in active_, which must therefore be current: a dirty
    // list may still point at destroyed components.
    auto at = std::lower_bound(active_.begin(), active_.end(), c.order_,
                               [](const Component* x, uint64_t order) { return x->order_ < order; });
    if (active) active_.insert(at, &c);
    else if (at != active_.end() && *at == &c) active_.erase(at);
}

const std::vector<Component*>& Scene::activeComponents() {
    if (orderDirty_) orderComponents();
    return active_;
}

uint32_t Scene::placeOf(const GameObject& object) {
    if (placesDirty_) {
        uint32_t next = 0;
        forEachObject([&](GameObject& go) { go.place_ = next++; });
        placesDirty_ = false;
    }
    return object.place_;
}

std::unique_ptr<GameObject> Scene::takeObject(GameObject& go) {
    // The last object takes the removed one's slot.
    const size_t slot = go.slot_;
    // Gives null when this scene does not own the object; moveTree then skips it.
    if (slot >= objects_.size() || objects_[slot].get() != &go) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    // Removing slot 1 of 4 moves slot 3 into it. When the last slot is removed its pointer is
    // already null, so writing slot_ through it would dereference null.
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
    return owned;
}

// A component that never awoke gets no onDestroy. Its routines stop before it is freed because
// their entries point at it as host.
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

// Children go first, last to first, and each unlinks itself from its parent, which ends the loop.
// Then the live components get onDisable before the first onDestroy runs.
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
    eraseFromBack(go.transform_.parent_ ? go.transform_.parent_->children_ : roots_, &go.transform_);
    go.transform_.parent_ = nullptr;
    markStructureChanged();
    // The returned owner is dropped at once, which frees the object, so go must not be used after
    // this.
    takeObject(go);
}

// Roots that hooks create meanwhile are destroyed too, since the loop runs until roots_ is empty.
void Scene::destroyAll() {
    while (!roots_.empty()) destroyNow(*roots_.back()->gameObject());
    objects_.clear();
}

}  // namespace engine
