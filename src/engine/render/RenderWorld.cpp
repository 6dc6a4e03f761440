/*
 * Answers which camera is the main one, in what order cameras draw, and which world a component
 * belongs to.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

Camera* RenderWorld::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject()->compareTag("MainCamera")) return c;
    return nullptr;
}

// Overwrites out, so a caller can reuse one vector. The sort works on that copy because mainCamera
// depends on cameras_ staying in enabling order.
void RenderWorld::camerasByDepth(std::vector<Camera*>& out) const {
    out.assign(cameras_.begin(), cameras_.end());
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

RenderWorld* RenderWorld::find(const Component& c, std::string_view typeName, bool& warned) {
    RenderWorld* world = c.engine().service<RenderWorld>();
    if (!world && !warned) {
        warned = true;
        c.engine().log().warning("[{}] {}: the engine has no RenderWorld service, so it is not drawn", typeName,
                                 c.gameObject()->path());
    }
    return world;
}

}  // namespace engine
