#pragma once
// Joystick: the on-screen stick. A finger (or the mouse) pressed on it owns
// it until released: the stick follows that finger even when it drifts
// outside the ring, pointing at it, pushed at most to the ring's edge.
// Other fingers pressed on it meanwhile are ignored.
//
// horizontal and vertical read the stick in [-1, 1] (right and up
// positive), scaled by the ring's radius, so a finger half-way to the edge
// gives 0.5. With no finger on it the stick reads an outside value set with
// simulate (the scenario runner) or, failing that, a game controller's left
// stick and d-pad.

#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class JoystickAxes { Both, Horizontal, Vertical };

class Joystick : public PointerHandler {
public:
    float horizontal = 0;               // read-only: the stick's x, -1 to 1
    float vertical = 0;                 // read-only: the stick's y, -1 to 1
    float handleRange = 1;              // how far the handle travels, share of the ring's radius
    float deadZone = 0;                 // pushes shorter than this share of the radius read as zero
    JoystickAxes axes = JoystickAxes::Both;
    Ref<RectTransform> background;      // the ring; null: the joystick's own rectangle
    Ref<RectTransform> handle;          // the knob, moved with the stick

    // The stick as a vector.
    vec2 direction() const { return {horizontal, vertical}; }
    // An outside value held until changed (zero: none).
    void simulate(vec2 axes);
    // The finger (or kMousePointer) that owns the stick, or none.
    bool owned() const { return owned_; }
    int owner() const { return owner_; }

    void onDisable() override;
    bool takesDrag() const override { return true; }
    bool dragsAtOnce() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;
    void endDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void pointerCancel(const PointerEvent& e) override;
    void uiUpdate(float unscaledDt) override;

private:
    RectTransform* ring() const;
    void follow(vec2 pixel);
    void release(int pointer);
    void show(vec2 stick);

    bool owned_ = false;
    int owner_ = 0;
    vec2 pointerStick_{0};  // from the owning finger
    vec2 simulated_{0};
};

template <>
inline void registerType<Joystick>() {
    reflectEnum<JoystickAxes>(
        "JoystickAxes", {{"Both", JoystickAxes::Both}, {"Horizontal", JoystickAxes::Horizontal}, {"Vertical", JoystickAxes::Vertical}});
    reflect<Joystick>("Joystick")
        .field("horizontal", &Joystick::horizontal)
        .field("vertical", &Joystick::vertical)
        .field("handleRange", &Joystick::handleRange)
        .field("deadZone", &Joystick::deadZone)
        .field("axes", &Joystick::axes)
        .field("background", &Joystick::background)
        .field("handle", &Joystick::handle);
}

}  // namespace engine
