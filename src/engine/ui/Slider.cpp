/*
 * Turns a pointer's place along the track into a value, and the value back into the anchors of
 * fill and handle. Pointer input ends in setValue, which raises the event on a change;
 * beforeLayout then moves the rectangles. One pointer holds the slider at a time.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::constrain(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // Clamping would let a NaN through, so it and the infinities become the lower bound first.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setValueWithoutNotify(float v) { value = constrain(v); }

void Slider::setValue(float v) {
    const float before = value;
    value = constrain(v);
    if (value != before) onValueChanged(value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((constrain(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// From 10 to 20, a share of 0.25 gives 12.5, which wholeNumbers rounds to 13.
void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

// The handle moves with the value, so its parent is measured instead.
RectTransform* Slider::track() const {
    if (RectTransform* h = handleRect.get())
        if (Transform* p = h->transform()->parent())
            if (auto* rt = p->gameObject()->getComponent<RectTransform>()) return rt;
    if (RectTransform* f = fillRect.get())
        if (Transform* p = f->transform()->parent())
            if (auto* rt = p->gameObject()->getComponent<RectTransform>()) return rt;
    return getComponent<RectTransform>();
}

void Slider::moveTo(vec2 pixel) {
    RectTransform* t = track();
    if (!t) return;
    const Rect r = t->screenRect();
    if (r.width <= 0) return;
    // On a track 200 pixels wide starting at 100, a pointer at 150 gives 0.25; beyond either end
    // the share is clamped.
    setNormalizedValue((pixel.x - r.x) / r.width);
}

void Slider::pointerDown(const PointerEvent& e) {
    if (!interactable || dragging_) return;
    dragging_ = true;
    draggedBy_ = e.pointerId;
    moveTo(e.position);
}

void Slider::beginDrag(const PointerEvent& e) {}

void Slider::drag(const PointerEvent& e) {
    if (dragging_ && draggedBy_ == e.pointerId && interactable) moveTo(e.position);
}

void Slider::endDrag(const PointerEvent& e) {
    if (draggedBy_ == e.pointerId) dragging_ = false;
}

void Slider::pointerCancel(const PointerEvent& e) { endDrag(e); }

void Slider::beforeLayout() {
    // A value written straight into the field is constrained here, without raising onValueChanged.
    value = constrain(value);
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin.x = t;
        h->anchorMax.x = t;
    }
}

}  // namespace engine
