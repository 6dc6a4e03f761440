/*
 * Registers the canvas with the UI system and works out how many pixels a canvas unit takes. fit
 * chooses the area and the design to fit into it, then stores scale, origin and size for the
 * getters; scaleFor does the arithmetic and changes nothing.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::onEnable() {
    UiSystem* ui = UiSystem::find(*this, warned_);
    if (!ui) return;
    ui->addCanvas(*this);
    registered_ = true;
    // Fits at once, so the getters do not keep values from an earlier screen.
    fit(ui->screenSize(), ui->safeArea(), ui->clearArea());
}

void Canvas::onDisable() {
    if (!registered_) return;
    registered_ = false;
    if (UiSystem* ui = engine().service<UiSystem>()) ui->removeCanvas(*this);
}

float Canvas::scaleFor(vec2 screen, float displayScale) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return (scaleFactor > 0 ? scaleFactor : 1) * (displayScale > 0 ? displayScale : 1);
    // Sizes that are not positive would break the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // The smaller ratio wins: 2560x1080 against 1280x720 gives min(2, 1.5) = 1.5.
    if (scaleMode == CanvasScaleMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // Blending the logarithms keeps a 2x wider and 2x shorter screen at scale 1 when matching half-way.
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // Ratios of 4 and 1 at m = 0.5 have logarithms 2 and 0, so the scale is 2.
    return std::exp2(logW + (logH - logW) * m);
}

void Canvas::fit(vec2 screen, const Rect& safe, const Rect& clear) {
    const UiSystem* ui = engine().service<UiSystem>();
    const Rect area = !useSafeArea ? Rect(0, 0, screen.x, screen.y) : clearOfBanners ? clear : safe;
    // A square area is not upright and keeps the reference resolution.
    upright_ = scaleMode == CanvasScaleMode::Expand && portraitResolution.x > 0 && portraitResolution.y > 0 &&
               area.height > area.width;
    if (upright_) {
        screenScale_ = area.width > 0 && area.height > 0
                           ? std::min(area.width / portraitResolution.x, area.height / portraitResolution.y)
                           : 1;
    } else {
        // Only Expand measures the chosen area; the other modes scale by the whole screen.
        screenScale_ = scaleFor(scaleMode == CanvasScaleMode::Expand ? area.size() : screen, ui ? ui->dpScale() : 1);
    }
    screenOrigin_ = area.min();
    area_ = {0, 0, area.width / screenScale_, area.height / screenScale_};
}

}  // namespace engine
