#pragma once
// ScrollRect: a scroll view. Its content rectangle moves inside the viewport
// (the viewport rectangle, or the scroll view's own) when dragged, and keeps
// gliding for a moment after a flick. The content never leaves the viewport
// empty: a taller content stays between its top at the viewport's top and
// its bottom at the viewport's bottom. With clip on, what lies under the
// viewport is drawn and hit only inside it.
//
// verticalNormalizedPosition is 1 with the content's top shown and 0 with
// its bottom shown. Writing the field (scene files, the scenario runner, a
// script) scrolls at the next layout; setVerticalNormalizedPosition scrolls
// at once.

#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public PointerHandler {
public:
    Ref<RectTransform> content;               // what scrolls
    Ref<RectTransform> viewport;              // null: the scroll view's own rectangle
    bool horizontal = false;                  // scrolls sideways
    bool vertical = true;                     // scrolls up and down
    float verticalNormalizedPosition = 1;     // 1 top, 0 bottom
    bool inertia = true;                      // keeps gliding after a flick
    float decelerationRate = 0.135f;          // share of the glide speed left after one second
    bool clip = true;                         // hide what lies outside the viewport

    void setVerticalNormalizedPosition(float v);
    // Speed of the glide, pixels per second.
    vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    void onDisable() override;
    bool takesDrag() const override { return true; }
    void beginDrag(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;
    void endDrag(const PointerEvent& e) override;
    void beforeLayout() override;
    void afterLayout() override;
    void uiUpdate(float unscaledDt) override;

private:
    RectTransform* view() const;
    // Moves the content by a screen delta (pixels), kept within its bounds;
    // returns the movement made.
    vec2 moveContent(vec2 delta);
    // Reads verticalNormalizedPosition from the rectangles of the last layout.
    void readPosition();

    bool dragging_ = false;
    int draggedBy_ = 0;
    vec2 velocity_{0};
    vec2 dragMoved_{0};           // pixels dragged since the last frame
    float syncedPosition_ = 1;    // the field's value the content was last at
};

template <>
inline void registerType<ScrollRect>() {
    reflect<ScrollRect>("ScrollRect")
        .field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("clip", &ScrollRect::clip);
}

}  // namespace engine
