#pragma once
// UiImage (the "Image" component of scene files): a picture or a plain
// rounded panel in a UI rectangle.
//
// With a sprite it shows the sprite's part of its atlas; without one it is a
// plain colour, which with cornerRadius, a shadow and an outline makes the
// game's panels and buttons. fillAmount below 1 shows only that share of the
// picture from the left (health and progress bars). preserveAspect fits the
// sprite inside the rectangle without stretching it.

#include "engine/data/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class UiImage : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;   // null: a plain colour
    float fillAmount = 1;                   // share shown from the left, 0 to 1
    bool preserveAspect = false;            // keep the sprite's width to height
    float cornerRadius = 0;                 // canvas units
    Color shadowColor = Color::clear();     // alpha 0: no shadow
    vec2 shadowOffset{0, -4};               // canvas units (negative y: below)
    float shadowBlur = 8;                   // canvas units the shadow's edge fades over
    float outlineWidth = 0;                 // canvas units, inside the edge
    Color outlineColor = Color::clear();

    void draw(UiDrawContext& ctx) override;

    // The part of a rectangle the picture covers (all of it unless preserveAspect).
    Rect pictureRect(const Rect& rect) const;
};

template <>
inline void registerType<UiImage>() {
    reflect<UiImage>("Image")
        .base<Graphic>()
        .field("sprite", &UiImage::sprite)
        .field("fillAmount", &UiImage::fillAmount)
        .field("preserveAspect", &UiImage::preserveAspect)
        .field("cornerRadius", &UiImage::cornerRadius)
        .field("shadowColor", &UiImage::shadowColor)
        .field("shadowOffset", &UiImage::shadowOffset)
        .field("shadowBlur", &UiImage::shadowBlur)
        .field("outlineWidth", &UiImage::outlineWidth)
        .field("outlineColor", &UiImage::outlineColor);
}

}  // namespace engine
