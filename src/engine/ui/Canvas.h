#pragma once
// Canvas: the root of a screen-space user interface. Everything under its
// object with a RectTransform is laid out in canvas units and drawn over the
// 3D scene, in the order of the hierarchy (later siblings on top).
//
// The canvas scaler turns canvas units into screen pixels so a layout made
// for the reference resolution fits every screen: a phone held sideways, a
// desktop window, a high-DPI display. The canvas area is the screen's safe
// area (the part not covered by notches and rounded corners), or the whole
// screen when useSafeArea is off.

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class CanvasScaleMode {
    ConstantPixelSize,    // scaleFactor pixels per canvas unit
    ScaleWithScreenSize,  // fits the reference resolution to the screen
};

class Canvas : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    vec2 referenceResolution{1280, 720};  // canvas units the layout is designed for
    float matchWidthOrHeight = 0.5f;      // 0 fits the width, 1 the height, between: a geometric blend
    float scaleFactor = 1;                // pixels per unit under ConstantPixelSize
    int sortOrder = 0;                    // canvases with higher orders draw on top and get pointers first
    bool useSafeArea = true;              // lay out inside the screen's safe area

    void onEnable() override;
    void onDisable() override;

    // Pixels per canvas unit for a screen size in pixels, on a display of
    // displayScale pixels per screen point (2 on a high-DPI display): a
    // constant-size canvas keeps its physical size there.
    float scaleFor(vec2 screenSize, float displayScale = 1) const;
    // Computes the canvas area for a screen and its safe area (both pixels),
    // on the UI system's display scale (UiSystem::dpScale).
    void fit(vec2 screenSize, const Rect& safeArea);

    // From the last fit: pixels per unit, the area in canvas units (origin
    // at its bottom-left corner) and where that origin is on the screen.
    float screenScale() const { return screenScale_; }
    Rect area() const { return area_; }
    vec2 screenOrigin() const { return screenOrigin_; }
    Rect screenArea() const { return {screenOrigin_.x, screenOrigin_.y, area_.width * screenScale_, area_.height * screenScale_}; }

private:
    float screenScale_ = 1;
    Rect area_{0, 0, 1280, 720};
    vec2 screenOrigin_{0};
    bool registered_ = false;
    bool warned_ = false;  // the missing UI system was reported
};

template <>
inline void registerType<Canvas>() {
    reflectEnum<CanvasScaleMode>(
        "CanvasScaleMode",
        {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    reflect<Canvas>("Canvas")
        .field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortOrder", &Canvas::sortOrder)
        .field("useSafeArea", &Canvas::useSafeArea);
}

}  // namespace engine
