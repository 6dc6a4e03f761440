#pragma once
// Transform: position, rotation and scale of a game object, relative to its
// parent, and the ordered list of its children. World values are derived
// from the chain of parents whenever they are read.

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <glm/mat4x4.hpp>

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject* gameObject() const { return owner_; }

    vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(vec3 p) { localPosition_ = p; }
    quat localRotation() const { return localRotation_; }
    void setLocalRotation(quat r) { localRotation_ = glm::normalize(r); }
    vec3 localScale() const { return localScale_; }
    void setLocalScale(vec3 s) { localScale_ = s; }
    vec3 localEulerAngles() const { return toEulerDegrees(localRotation_); }
    void setLocalEulerAngles(vec3 degrees) { localRotation_ = eulerDegrees(degrees); }

    vec3 position() const;
    void setPosition(vec3 world);
    quat rotation() const;
    void setRotation(quat world);
    vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
    void setEulerAngles(vec3 degrees) { setRotation(eulerDegrees(degrees)); }
    void setPositionAndRotation(vec3 p, quat r) {
        setPosition(p);
        setRotation(r);
    }
    // World scale, ignoring any skew from rotated, non-uniformly scaled parents.
    vec3 lossyScale() const;

    vec3 forward() const { return rotation() * kForward; }
    vec3 right() const { return rotation() * kRight; }
    vec3 up() const { return rotation() * kUp; }
    void setForward(vec3 f) { setRotation(lookRotation(f)); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    vec3 transformPoint(vec3 p) const;
    vec3 inverseTransformPoint(vec3 p) const;
    vec3 transformDirection(vec3 d) const { return rotation() * d; }
    vec3 inverseTransformDirection(vec3 d) const { return glm::inverse(rotation()) * d; }

    void translate(vec3 delta, Space space = Space::Self);
    void rotate(vec3 eulerDegrees, Space space = Space::Self);
    void rotate(vec3 axis, float degrees, Space space = Space::Self);
    void lookAt(vec3 target, vec3 up = kUp);

    Transform* parent() const { return parent_; }
    // Moves this object under parent (null: to the scene root). With
    // worldPositionStays the world position, rotation and scale are kept;
    // otherwise the local values are.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    bool isChildOf(const Transform* other) const;

    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Transform* child(int i) const { return i >= 0 && i < childCount() ? children_[i] : nullptr; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    // A descendant by a slash-separated path of names ("Panel/Play").
    Transform* find(std::string_view path) const;

private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_;
    vec3 localPosition_{0};
    quat localRotation_{1, 0, 0, 0};
    vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
