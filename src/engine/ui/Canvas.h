#pragma once
// Canvas: the root of a screen-space user interface. Everything under its
// object with a RectTransform is laid out in canvas units and drawn over the
// 3D scene, in the order of the hierarchy (later siblings on top).
//
// The canvas scaler turns canvas units into screen pixels so a layout made
// for the reference resolution fits every screen: a phone held sideways, a
// desktop window, a high-DPI display. The canvas area is the screen's safe
// area (the part not covered by notches and rounded corners) less the bands
// the banner adverts take, or the whole screen when useSafeArea is off.
//
// Expand, the default, matches the width or the height by the area's
// aspect: the whole reference rectangle always fits, and the canvas grows
// in the other direction (a tall phone gets a taller canvas, a wide window
// a wider one), so a layout anchored to the canvas's edges and centre stays
// on the screen at any window shape. With a portraitResolution, an area
// taller than wide is fitted to that design instead (narrower, so what is
// on it is larger), and PortraitRect components move rectangles to their
// upright places.

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class CanvasScaleMode {
    ConstantPixelSize,    // scaleFactor pixels per canvas unit
    ScaleWithScreenSize,  // fits the reference resolution to the screen, blending by matchWidthOrHeight
    Expand,               // the reference resolution fits inside the canvas area, whatever its aspect
};

class Canvas : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    vec2 referenceResolution{1280, 720};  // canvas units the layout is designed for
    vec2 portraitResolution{0, 0};        // under Expand, the design for an area taller than wide (0: none)
    float matchWidthOrHeight = 0.5f;      // 0 fits the width, 1 the height, between: a geometric blend
    float scaleFactor = 1;                // pixels per unit under ConstantPixelSize
    int sortOrder = 0;                    // canvases with higher orders draw on top and get pointers first
    bool useSafeArea = true;              // lay out inside the screen's safe area
    bool clearOfBanners = true;           // and above (or below) the banner adverts shown

    void onEnable() override;
    void onDisable() override;

    // Pixels per canvas unit for a screen size in pixels (under Expand, the
    // size of the area the canvas lays itself out in), on a display of
    // displayScale pixels per screen point (2 on a high-DPI display): a
    // constant-size canvas keeps its physical size there.
    float scaleFor(vec2 screenSize, float displayScale = 1) const;
    // Computes the canvas area for a screen, its safe area and the part of
    // the safe area that banners leave free (all pixels), on the UI system's
    // display scale (UiSystem::dpScale).
    void fit(vec2 screenSize, const Rect& safeArea, const Rect& clearArea);
    void fit(vec2 screenSize, const Rect& safeArea) { fit(screenSize, safeArea, safeArea); }

    // From the last fit: pixels per unit, the area in canvas units (origin
    // at its bottom-left corner) and where that origin is on the screen.
    float screenScale() const { return screenScale_; }
    // Whether the canvas is laid out upright (to its portraitResolution).
    bool upright() const { return upright_; }
    Rect area() const { return area_; }
    vec2 screenOrigin() const { return screenOrigin_; }
    Rect screenArea() const { return {screenOrigin_.x, screenOrigin_.y, area_.width * screenScale_, area_.height * screenScale_}; }

private:
    float screenScale_ = 1;
    bool upright_ = false;
    Rect area_{0, 0, 1280, 720};
    vec2 screenOrigin_{0};
    bool registered_ = false;
    bool warned_ = false;  // the missing UI system was reported
};

template <>
inline void registerType<Canvas>() {
    reflectEnum<CanvasScaleMode>(
        "CanvasScaleMode",
        {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize},
         {"Expand", CanvasScaleMode::Expand}});
    reflect<Canvas>("Canvas")
        .field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("portraitResolution", &Canvas::portraitResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortOrder", &Canvas::sortOrder)
        .field("useSafeArea", &Canvas::useSafeArea)
        .field("clearOfBanners", &Canvas::clearOfBanners);
}

}  // namespace engine
