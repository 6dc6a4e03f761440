/*
 * Tests a centred disc by squared distance, rim included; a negative radius counts as positive.
 */
#include "engine/ui/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool CircleCollider2D::containsScaled(vec2 p, vec2 scale) const {
    const float r = std::abs(radius) * std::max(scale.x, scale.y);
    return glm::dot(p, p) <= r * r;
}

}  // namespace engine
