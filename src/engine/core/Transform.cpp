/*
 * Keeps position, rotation and scale relative to the parent and works out world values by walking
 * the parent_ links at each read. Nothing is cached, so a change to a parent shows in the next
 * read of its descendants. World-space setters convert their argument into the parent's frame and
 * store only local values. The hierarchy methods keep parent_ in step with the list holding this
 * transform, which is the parent's children_ or the scene's root list.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

// Scale acts on a point first, then rotation, then translation: with scale 2 and position (1,0,0),
// the point (1,0,0) lands at (3,0,0).
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 m = localMatrix();
    // Each ancestor multiplies from the left, so the nearest parent acts first and the root last.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1));
}

void Transform::setPosition(vec3 world) {
    if (!parent_) localPosition_ = world;
    else localPosition_ = vec3(parent_->worldToLocal() * glm::vec4(world, 1));
}

quat Transform::rotation() const {
    quat r = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) r = p->localRotation_ * r;
    return glm::normalize(r);
}

void Transform::setRotation(quat world) {
    // Solves parentWorld * local = world for local. With a parent turned 30 degrees about an axis
    // and 90 wanted about the same axis, 60 is stored.
    if (!parent_) localRotation_ = glm::normalize(world);
    else localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * world);
}

vec3 Transform::lossyScale() const {
    vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

vec3 Transform::transformPoint(vec3 p) const { return vec3(localToWorld() * glm::vec4(p, 1)); }
vec3 Transform::inverseTransformPoint(vec3 p) const { return vec3(worldToLocal() * glm::vec4(p, 1)); }

void Transform::translate(vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(vec3 euler, Space space) {
    quat q = eulerDegrees(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotate(vec3 axis, float degrees, Space space) {
    quat q = angleAxis(degrees, axis);
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::lookAt(vec3 target, vec3 up) {
    vec3 d = target - position();
    // A target at the transform's own position gives no direction to face, so the rotation is left
    // alone.
    if (glm::length(d) > 1e-6f) setRotation(lookRotation(d, up));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// The walk starts at this transform, so it counts as its own child; setParent relies on that to
// refuse an object as its own parent.
bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_->scene().rootTransforms();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : int(it - list.begin());
}

void Transform::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : owner_->scene().rootTransforms();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so the size is the slot past the last remaining sibling. Of four
    // siblings three remain, and the 1 << 30 from setAsLastSibling becomes 3.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
    owner_->scene().markStructureChanged();
}

// Goes down one level per name, taking the first child that matches; a missing name gives null and
// an empty path gives this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* c : t->children_)
            if (c->owner_->name() == name) {
                next = c;
                break;
            }
        t = next;
    }
    return const_cast<Transform*>(t);
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(this)) return;  // would make a loop
    Scene& scene = owner_->scene();
    // World values and the active state must be read before parent_ changes, since they derive
    // from the old chain.
    const vec3 wp = position();
    const quat wr = rotation();
    const vec3 ws = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();

    auto& oldList = parent_ ? parent_->children_ : scene.rootTransforms();
    std::erase(oldList, this);
    if (parent && &parent->owner_->scene() != &scene) scene.moveTree(*owner_, parent->owner_->scene());
    parent_ = parent;
    // The scene is asked for anew from here on, because moveTree may have put the object in
    // another one.
    owner_->scene().activationChanged();
    auto& newList = parent_ ? parent_->children_ : owner_->scene().rootTransforms();
    newList.push_back(this);

    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        vec3 ps = parent_ ? parent_->lossyScale() : vec3(1);
        // Divides out the new parent's scale: world 6 under a parent of 2 stores 3. An axis where
        // the parent's scale is zero gets 0 instead of a division by zero.
        localScale_ = vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    }
    owner_->scene().markStructureChanged();
    if (wasActive != owner_->activeInHierarchy()) owner_->scene().refreshActivation(*owner_);
}

}  // namespace engine
