#pragma once
// PoseOffset: how far a motion moves a transform from its rest pose. The
// position is added in the parent's space, the rotation turns about the
// transform's own axes, the scale multiplies.

#include "engine/core/Math.h"

namespace engine {

struct PoseOffset {
    vec3 position{0};           // added to the rest position, parent space, units
    quat rotation{1, 0, 0, 0};  // applied after the rest rotation
    vec3 scale{1};              // multiplies the rest scale

    // This offset followed by next, as two motions on one transform combine.
    PoseOffset then(const PoseOffset& next) const {
        return {position + next.position, glm::normalize(rotation * next.rotation), scale * next.scale};
    }
};

// From a towards b by weight w in [0, 1], for cross-fades.
inline PoseOffset blend(const PoseOffset& a, const PoseOffset& b, float w) {
    return {lerp(a.position, b.position, w), slerp(a.rotation, b.rotation, w), lerp(a.scale, b.scale, w)};
}

}  // namespace engine
