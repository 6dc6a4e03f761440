/*
 * Keeps the light listed in the render world while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Light::~Light() {
    if (world_) world_->remove(*this);
}

vec3 Light::direction() const { return glm::normalize(transform()->forward()); }

void Light::onEnable() {
    world_ = RenderWorld::find(*this, "Light", warned_);
    if (world_) world_->add(*this);
}

void Light::onDisable() {
    if (world_) world_->remove(*this);
    // Forgotten here so the destructor does not remove the light again.
    world_ = nullptr;
}

}  // namespace engine
