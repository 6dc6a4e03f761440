#pragma once
// Slider: a value between minValue and maxValue, picked by pressing or
// dragging along the slider from left to right.
//
// The fill rectangle stretches from the left to the value and the handle sits
// at the value: each layout sets fillRect's anchorMax.x and handleRect's
// anchors to the value's share of the range. Pointers are read along the
// handle's parent rectangle (the track), else the fill's parent, else the
// slider's own. setValue and dragging raise onValueChanged when the value
// changes; writing the value field directly (scene files, the scenario
// runner) moves the slider silently.

#include "engine/data/PersistentEvent.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Slider : public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;                    // kept within [minValue, maxValue]
    bool wholeNumbers = false;          // rounds the value to integers
    bool interactable = true;
    Ref<RectTransform> fillRect;        // stretched from the left to the value
    Ref<RectTransform> handleRect;      // placed at the value

    // Called with the new value whenever setValue or a drag changes it: the
    // listeners of the scene file, then those added in code.
    PersistentEvent<float> onValueChanged;

    // Clamps (and rounds) v, stores it and raises onValueChanged if it changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // The value's share of the range, 0 to 1 (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);
    bool dragging() const { return dragging_; }

    bool takesDrag() const override { return true; }
    bool dragsAtOnce() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void beginDrag(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;
    void endDrag(const PointerEvent& e) override;
    void pointerCancel(const PointerEvent& e) override;
    void beforeLayout() override;

private:
    float constrain(float v) const;
    void moveTo(vec2 pixel);
    RectTransform* track() const;

    bool dragging_ = false;
    int draggedBy_ = 0;
};

template <>
inline void registerType<Slider>() {
    reflect<Slider>("Slider")
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("setValue", &Slider::setValue);
}

}  // namespace engine
