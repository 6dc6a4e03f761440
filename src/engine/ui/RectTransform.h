#pragma once
// RectTransform: a rectangle of the user interface, placed inside its
// parent's rectangle (the parent RectTransform, or the canvas area).
//
// Anchors are shares of the parent's rectangle: anchorMin and anchorMax
// together give the anchor rectangle (equal anchors: a point). sizeDelta
// adds to the anchor rectangle's size, so with equal anchors it is simply
// the size. The pivot is a share of the own rectangle; anchoredPosition is
// where the pivot sits relative to the pivot's place in the anchor
// rectangle. All in canvas units. The object's Transform localScale scales
// the rectangle and everything under it about the pivot (a flattened panel
// has scale y 0; a mirrored arrow scale x -1); Transform position and
// rotation do not move UI elements.
//
// The UI system lays every canvas out each frame; refresh() lays one
// rectangle out at once from its parents, for code that moves something and
// needs its new place in the same frame.

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// Maps a rectangle's own units to screen pixels: pixel = offset + scale * p.
struct UiFrame {
    vec2 scale{1};
    vec2 offset{0};

    vec2 apply(vec2 p) const { return offset + scale * p; }
    // The screen rectangle of r (corners ordered even when scale is negative).
    Rect apply(const Rect& r) const {
        vec2 a = apply(r.min()), b = apply(r.max());
        return Rect::fromMinMax(glm::min(a, b), glm::max(a, b));
    }
    // The own-units point at a screen pixel; a zero scale maps to the offset's point.
    vec2 inverse(vec2 pixel) const {
        vec2 d = pixel - offset;
        return {scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? d.y / scale.y : 0};
    }
};

class RectTransform : public Component {
public:
    vec2 anchorMin{0.5f, 0.5f};       // lower-left anchor, share of the parent rect
    vec2 anchorMax{0.5f, 0.5f};       // upper-right anchor, share of the parent rect
    vec2 pivot{0.5f, 0.5f};           // share of the own rect that anchoredPosition places
    vec2 anchoredPosition{0};         // canvas units from the anchor point to the pivot
    vec2 sizeDelta{100, 100};         // canvas units added to the anchor rect's size

    // Places this rectangle in its parent's rect (parent units) whose units
    // map to the screen through parentFrame.
    void place(const Rect& parentRect, const UiFrame& parentFrame);
    // Sets the layout directly (a canvas's own rectangle is its area).
    void placeAt(const Rect& rect, const UiFrame& frame);
    // Lays this rectangle out now from its parents up to the canvas.
    void refresh();

    // From the last layout: the rectangle in its parent's units, the mapping
    // of its own units (those its children are placed in) to the screen, and
    // its rectangle on the screen in pixels.
    const Rect& localRect() const { return localRect_; }
    const UiFrame& frame() const { return frame_; }
    const Rect& screenRect() const { return screenRect_; }
    vec2 size() const { return localRect_.size(); }
    // The point in own units at a screen pixel.
    vec2 screenToLocal(vec2 pixel) const { return frame_.inverse(pixel); }

    // Convenience for tweens and scripts.
    void setAnchoredPositionX(float x) { anchoredPosition.x = x; }
    void setAnchoredPositionY(float y) { anchoredPosition.y = y; }
    // Stretches over the whole parent rect.
    void stretch();

    // The canvas this rectangle belongs to (null when it is under none).
    Canvas* canvas() const;

    // Whether what lies under this rectangle is drawn and hit only inside it
    // (a scroll view's viewport sets this while it is enabled).
    bool clipsChildren() const { return clipsChildren_; }
    void setClipsChildren(bool clips) { clipsChildren_ = clips; }

private:
    bool clipsChildren_ = false;
    Rect localRect_;
    UiFrame frame_;
    Rect screenRect_;
};

template <>
inline void registerType<RectTransform>() {
    reflect<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
