#pragma once
// Bounds: an axis-aligned box in world space.

#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

struct Bounds {
    vec3 min{0};  // lowest corner, metres
    vec3 max{0};  // highest corner, metres

    vec3 center() const { return (min + max) * 0.5f; }
    vec3 size() const { return max - min; }
    bool contains(vec3 p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    bool intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    void encapsulate(vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

}  // namespace engine
