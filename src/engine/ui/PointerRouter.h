#pragma once
// PointerRouter: the UI system's part that follows every pointer (the
// mouse's left button, each touch, the scenario runner's virtual pointer)
// from press to release and sends its events to the UI's handlers.
//
// A press goes to the topmost UI element under the pointer; the nearest
// handler above it that takes presses gets press, release and click, the
// nearest that takes drags gets the drag (see PointerHandler). A click is a
// release over the element pressed, without moving past the drag threshold;
// it also calls onTap on the pressed element's object. A press that hit no
// UI element and ends without dragging is a tap on the world: the nearest 2D
// collider under it gets onTap.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

#include <vector>

namespace engine {

class GameObject;
class UiSystem;

class PointerRouter {
public:
    explicit PointerRouter(UiSystem& ui);

    // Routes this frame's input and the queued virtual taps.
    void route();
    // A press and release of the virtual pointer at a pixel, next route.
    void queueTap(vec2 pixel);
    // onTap on an object, next route (a tap with no camera to aim through).
    void queueDirectTap(GameObject& object);

private:
    struct Pointer {
        int id = 0;
        vec2 pressPosition{0};
        vec2 position{0};
        Ref<PointerHandler> press;      // gets press, release and click
        Ref<PointerHandler> dragger;    // gets the drag
        Ref<GameObject> pressedObject;  // the UI object pressed (onTap on click)
        bool onUi = false;              // the press hit a UI element
        bool moved = false;             // went past the drag threshold
        bool dragging = false;
    };
    struct Virtual {
        vec2 position{0};
        Ref<GameObject> directTap;      // set: call this object's onTap instead
    };

    void pointerDown(int id, vec2 pos);
    void pointerMove(int id, vec2 pos);
    void pointerUp(int id, vec2 pos, bool cancelled);
    Pointer* findPointer(int id);
    PointerEvent eventOf(const Pointer& p, vec2 delta) const;

    UiSystem* ui_;
    std::vector<Pointer> pointers_;
    std::vector<Virtual> virtuals_;
    std::vector<Virtual> virtualsNow_;  // the batch being routed (taps may queue more)
};

}  // namespace engine
