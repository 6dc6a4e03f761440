#pragma once
// PointerHandler: the base of UI components that react to pointers (the
// mouse's left button and touches): buttons, sliders, scroll views and the
// on-screen joystick.
//
// The UI system sends a pointer's events to the handlers above the topmost
// UI element under it (see UiSystem): press and release to the nearest
// handler that takes presses, drags to the nearest that takes drags. A drag
// starts once the pointer has moved more than the drag threshold, or at the
// press for handlers that drag at once (sliders, the joystick). When a drag
// starts on a different handler than the press (a button inside a scroll
// view), the press is cancelled and no click follows. Every event of a
// pointer goes to the handlers it started on, wherever the pointer moves.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UiSystem;

// One pointer event, in screen pixels.
struct PointerEvent {
    int pointerId = 0;          // kMousePointer, a touch's finger id, or kVirtualPointer
    vec2 position{0};           // where the pointer is now
    vec2 pressPosition{0};      // where it went down
    vec2 delta{0};              // movement since its last event
};

inline constexpr int kMousePointer = -1;    // the mouse's left button
inline constexpr int kVirtualPointer = -2;  // clicks and taps made by the scenario runner

class PointerHandler : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    // What the handler takes; the UI system asks before routing.
    virtual bool takesPress() const { return true; }
    virtual bool takesDrag() const { return false; }
    // Drags from the press on, without waiting for the threshold.
    virtual bool dragsAtOnce() const { return false; }

    virtual void pointerDown(const PointerEvent& e) {}
    virtual void pointerUp(const PointerEvent& e) {}
    // The press ended without a click (a drag took it over, or the touch was cancelled).
    virtual void pointerCancel(const PointerEvent& e) {}
    // Released over the element it was pressed on, without dragging.
    virtual void pointerClick(const PointerEvent& e) {}
    virtual void beginDrag(const PointerEvent& e) {}
    virtual void drag(const PointerEvent& e) {}
    virtual void endDrag(const PointerEvent& e) {}

    // Before every layout: turns fields into rectangles (a slider's fill, a
    // scroll view's content).
    virtual void beforeLayout() {}
    // After every layout: reads rectangles back into fields.
    virtual void afterLayout() {}
    // Once a frame, in unscaled seconds, so looks and inertia keep moving
    // while the game is paused.
    virtual void uiUpdate(float unscaledDt) {}

protected:
    UiSystem* ui() const { return ui_; }

private:
    UiSystem* ui_ = nullptr;
    bool warned_ = false;
};

}  // namespace engine
