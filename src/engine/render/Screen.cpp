/*
 * Holds the current screen state, cleaned up on entry, and announces real changes only.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

Screen::Screen(Engine& engine) : engine_(&engine) {
    size_ = engine.input().screenSize();
    safeArea_ = {{0, 0}, size_};
}

void Screen::set(vec2 size, Area safeArea, float dpScale, bool fullscreen) {
    size = glm::max(size, vec2(1));
    const vec2 lo = glm::clamp(safeArea.position, vec2(0), size);
    // With width 100, a safe area at x 90 and 20 wide is cut to 10.
    const vec2 hi = glm::clamp(safeArea.position + safeArea.size, lo, size);
    const Area area{lo, hi - lo};
    dpScale = std::max(dpScale, 0.25f);
    if (size == size_ && area == safeArea_ && dpScale == dpScale_ && fullscreen == fullscreen_) return;
    size_ = size;
    safeArea_ = area;
    dpScale_ = dpScale;
    fullscreen_ = fullscreen;
    // Input gets the size before changed is raised, so listeners find both in agreement.
    engine_->input().setScreenSize(size);
    changed();
}

}  // namespace engine
