/*
 * Keeps an object's components and its active state, telling the scene when either changes.
 * Whether an object is active depends on its own flag and all its ancestors; the answer is cached
 * against the scene's activation epoch.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

bool GameObject::activeInHierarchy() const {
    // Asked of every component several times a frame; the answer is kept
    // until an active flag or a parent in the scene changes.
    const uint64_t epoch = scene_->activationEpoch();
    if (activeEpoch_ != epoch) {
        const Transform* parent = transform_.parent();
        // The parent's answer comes from its own cache, so the climb stops at the first ancestor
        // already up to date.
        activeInHierarchy_ = active_ && (!parent || parent->gameObject()->activeInHierarchy());
        activeEpoch_ = epoch;
    }
    return activeInHierarchy_;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    // Must be read before the flag changes. Under an inactive parent both answers are false, so
    // the scene is not asked to refresh.
    const bool before = activeInHierarchy();
    active_ = active;
    scene_->activationChanged();
    if (before != activeInHierarchy()) scene_->refreshActivation(*this);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before the scene sees the component, whose accessors all go through this pointer.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->markStructureChanged();
    scene_->refreshComponent(*c);
    return c;
}

}  // namespace engine
