#pragma once
// SightFade: what stands between the camera and the kitten turns
// see-through while it is in the way, and comes back once it is not.
//
// Each frame the line of sight, a capsule from the camera to the point
// above the kitten that the camera looks at, is tested against the drawn
// bounds of every mesh in the render world. A mesh it passes through
// (other than the kitten's own, and one the kitten stands inside, such as
// a floor volume) eases towards the see-through opacity; a mesh no longer
// in the way eases back to solid. Only meshes it faded itself are brought
// back, so an opacity set by anything else stays. Faded meshes still cast
// their shadows.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Engine;
class MeshRenderer;
class Transform;
}  // namespace engine

class SightFade {
public:
    struct Style {
        float opacity = 0.3f;   // of a mesh in the way, 0 to 1
        float seconds = 0.25f;  // to fade from solid to see-through, and back
        float radius = 0.3f;    // of the line of sight, units
    };

    SightFade();

    // One frame: eye is the camera's position, aim the point it keeps in view,
    // target the kitten (its own meshes never fade).
    void update(engine::Engine& engine, engine::vec3 eye, engine::vec3 aim, const engine::Transform* target,
                const Style& style, float dt);
    // Every mesh it faded back to solid at once.
    void clear();

    // Whether the capsule from a to b, radius r, meets the box lo..hi (the box grown by r, against the segment).
    static bool segmentMeetsBox(engine::vec3 a, engine::vec3 b, float r, engine::vec3 lo, engine::vec3 hi);

private:
    std::vector<engine::Ref<engine::MeshRenderer>> faded_;  // below full opacity because of this fade
    std::vector<engine::MeshRenderer*> blocking_;           // this frame's, reused
};
