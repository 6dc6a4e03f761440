#pragma once
// Graphic: the base of what a UI element shows (images and text labels).
// A graphic with raycastTarget set also catches pointers: the topmost one
// under a pointer decides which element is pressed, and it blocks whatever
// lies below it (a panel's background keeps taps from the world behind).

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GlyphAtlas;
class UiDrawList;
class UiSystem;

// What a graphic needs to add itself to the draw list.
struct UiDrawContext {
    UiDrawList& list;
    UiSystem& ui;
    Rect rect;          // the element on the screen, pixels, with press looks applied
    UiFrame frame;      // the element's units to pixels, with press looks applied
    // Pixels per canvas unit (for radii, blurs and font sizes); 0 when flattened.
    float unitScale() const { return std::min(std::abs(frame.scale.x), std::abs(frame.scale.y)); }
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;  // catches pointers

    // Adds the graphic's drawing commands.
    virtual void draw(UiDrawContext& ctx) {}
    // Whether a pixel inside the element's rectangle hits the graphic.
    virtual bool hits(vec2 pixel, const Rect& screenRect) const { return screenRect.contains(pixel); }

    // The colour drawn: color times the tint a button puts over it.
    Color drawnColor() const { return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}; }
    const Color& tint() const { return tint_; }
    void setTint(const Color& tint) { tint_ = tint; }

private:
    Color tint_ = Color::white();  // set each frame by a button's looks; not saved
};

template <>
inline void registerType<Graphic>() {
    reflect<Graphic>("Graphic")
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
