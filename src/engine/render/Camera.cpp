#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

Camera::~Camera() {
    if (world_) world_->remove(*this);
}

Camera* Camera::main(Engine& engine) {
    RenderWorld* world = engine.service<RenderWorld>();
    return world ? world->mainCamera() : nullptr;
}

glm::mat4 Camera::viewMatrix() const {
    // The game's frame has +Z forward with +X right; OpenGL's eye looks down
    // -Z. Flipping Z after the inverse camera transform keeps +X on the right
    // of the picture instead of mirroring it.
    const Transform& t = *transform();
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(t.rotation()));
    const glm::mat4 eye = glm::translate(rotation, -t.position());
    return glm::scale(glm::mat4(1), vec3(1, 1, -1)) * eye;
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), std::max(aspect, 1e-4f), nearPlane, farPlane);
}

vec3 Camera::worldToScreenPoint(vec3 world, vec2 size) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix(size.x / std::max(size.y, 1.0f)) * view;
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    const vec2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, -view.z};
}

vec3 Camera::worldToScreenPoint(vec3 world) const { return worldToScreenPoint(world, screenSize()); }

Camera::Ray Camera::screenPointToRay(vec2 screen, vec2 size) const {
    const float aspect = size.x / std::max(size.y, 1.0f);
    const vec2 ndc(screen.x / std::max(size.x, 1.0f) * 2 - 1, screen.y / std::max(size.y, 1.0f) * 2 - 1);
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    // In the camera's own frame: +X right, +Y up, +Z forward.
    const vec3 local(ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1);
    const Transform& t = *transform();
    // The ray starts on the near plane, where the picture begins.
    return {t.position() + t.rotation() * (local * nearClipPlane), glm::normalize(t.rotation() * local)};
}

Camera::Ray Camera::screenPointToRay(vec2 screen) const { return screenPointToRay(screen, screenSize()); }

vec2 Camera::screenSize() const { return input().screenSize(); }

void Camera::onEnable() {
    world_ = RenderWorld::find(*this, "Camera", warned_);
    if (world_) world_->add(*this);
}

void Camera::onDisable() {
    if (world_) world_->remove(*this);
    world_ = nullptr;
}

}  // namespace engine
