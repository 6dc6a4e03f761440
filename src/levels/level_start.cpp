#include "levels/level_start.h"

#include "assets/FurColour.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "state/StaticValues.h"

using namespace engine;

void level_start::start() {
    if (!cat_skin) return;
    auto* skin = cat_skin->getComponent<SkinnedMeshRenderer>();
    if (!skin) {
        log().warning("level_start: \"{}\" has no SkinnedMeshRenderer to dress", cat_skin->path());
        return;
    }
    const int c = StaticValues::Color;
    // A colour index from a newer shop or a damaged save keeps the model's own fur.
    if (c < 0 || c >= int(color.size()) || !color[size_t(c)]) {
        log().warning("level_start: no material for fur colour {} (the scene has {})", c, color.size());
        return;
    }
    dressFur(*skin, color[size_t(c)]);
}
