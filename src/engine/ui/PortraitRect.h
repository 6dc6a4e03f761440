#pragma once
// PortraitRect: where a rectangle goes while its canvas is laid out upright
// (a canvas with a portraitResolution, in a window taller than wide: a
// phone held upright). Its fields replace the RectTransform's while the
// canvas is upright; the rectangle's own values come back when it is
// laid out sideways again. So a row of buttons can become two rows, and a
// wide panel a narrower, taller one, without a second screen.
//
// Meant for rectangles that scripts do not move: what a script writes into
// the RectTransform while the canvas is upright is lost on turning back.

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {

class RectTransform;

class PortraitRect : public Component {
public:
    vec2 anchorMin{0.5f, 0.5f};
    vec2 anchorMax{0.5f, 0.5f};
    vec2 pivot{0.5f, 0.5f};
    vec2 anchoredPosition{0};
    vec2 sizeDelta{100, 100};

    // Puts the rectangle in its upright or its own place (the UI system
    // calls this as it lays the canvas out).
    void apply(RectTransform& rect, bool upright);
    bool upright() const { return upright_; }

private:
    struct Place {
        vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    Place own_{};
    bool upright_ = false;
};

template <>
inline void registerType<PortraitRect>() {
    reflect<PortraitRect>("PortraitRect")
        .field("anchorMin", &PortraitRect::anchorMin)
        .field("anchorMax", &PortraitRect::anchorMax)
        .field("pivot", &PortraitRect::pivot)
        .field("anchoredPosition", &PortraitRect::anchoredPosition)
        .field("sizeDelta", &PortraitRect::sizeDelta);
}

}  // namespace engine
