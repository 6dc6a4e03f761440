/*
 * Tests a point against a centred rectangle, edges included; negative sizes count as positive.
 */
#include "engine/ui/BoxCollider2D.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::containsScaled(vec2 p, vec2 scale) const {
    const vec2 half = glm::abs(size) * scale * 0.5f;
    return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y;
}

}  // namespace engine
