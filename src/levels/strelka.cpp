#include "levels/strelka.h"

#include "engine/core/Transform.h"

using namespace engine;

void strelka::fixedUpdate() {
    if (!target_sausage) return;
    const vec3 at = target_sausage->position() - vec3(0.25f, 0, 0);
    const vec3 d = at - transform()->position();
    // Almost on top of the aim point there is no usable direction to look along, so the last
    // rotation stays.
    if (glm::length(d) < 1e-5f) return;
    transform()->setRotation(lookRotation(d));
}
