#include "engine/ui/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine {

void Collider2D::onEnable() {
    if (UiSystem* ui = UiSystem::find(*this, warned_)) {
        ui->addCollider(*this);
        registered_ = true;
    }
}

void Collider2D::onDisable() {
    if (!registered_) return;
    registered_ = false;
    if (UiSystem* ui = engine().service<UiSystem>()) ui->removeCollider(*this);
}

vec3 Collider2D::worldCenter() const { return transform()->transformPoint(vec3(offset, 0)); }

std::optional<float> Collider2D::raycast(vec3 origin, vec3 direction) const {
    const Transform& t = *transform();
    const vec3 normal = t.forward();
    const float facing = glm::dot(direction, normal);
    if (std::abs(facing) < 1e-6f) return std::nullopt;  // the ray runs along the plane
    const float distance = glm::dot(t.position() - origin, normal) / facing;
    if (distance < 0) return std::nullopt;
    // The pierced point in the object's unscaled, unrotated frame, then scaled
    // back so shapes keep their proportions (a circle stays round).
    const vec3 world = origin + direction * distance;
    const vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    const vec3 s = t.lossyScale();
    const vec2 scaled = vec2(local) - offset * vec2(s.x, s.y);
    if (!containsScaled(scaled, {std::abs(s.x), std::abs(s.y)})) return std::nullopt;
    return distance;
}

}  // namespace engine
