/*
 * Pointer events claim the stick for one finger and turn its position into a vector within the
 * unit circle. show() publishes that vector and moves the handle; uiUpdate() repeats this every
 * frame, using the simulated value or the gamepad when no finger owns the stick.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
vec2 clampToRing(vec2 v) {
    const float len = glm::length(v);
    return len > 1 ? v / len : v;
}
}  // namespace

RectTransform* Joystick::ring() const {
    if (RectTransform* b = background.get()) return b;
    return getComponent<RectTransform>();
}

// Each axis is limited first, then the length: (1, 1) becomes about (0.71, 0.71).
void Joystick::simulate(vec2 a) { simulated_ = clampToRing(glm::clamp(a, vec2(-1), vec2(1))); }

void Joystick::onDisable() {
    owned_ = false;
    pointerStick_ = vec2(0);
    show(vec2(0));
    PointerHandler::onDisable();
}

void Joystick::pointerDown(const PointerEvent& e) {
    if (owned_) return;
    owned_ = true;
    owner_ = e.pointerId;
    follow(e.position);
}

void Joystick::drag(const PointerEvent& e) {
    if (owned_ && e.pointerId == owner_) follow(e.position);
}

void Joystick::endDrag(const PointerEvent& e) { release(e.pointerId); }
void Joystick::pointerUp(const PointerEvent& e) { release(e.pointerId); }
void Joystick::pointerCancel(const PointerEvent& e) { release(e.pointerId); }

// May run twice for one finger, from endDrag and then pointerUp; the second call finds no owner
// and does nothing.
void Joystick::release(int pointer) {
    if (!owned_ || pointer != owner_) return;
    owned_ = false;
    pointerStick_ = vec2(0);
    show(vec2(0));
}

void Joystick::follow(vec2 pixel) {
    RectTransform* r = ring();
    if (!r) return;
    const Rect ringRect = r->screenRect();
    const vec2 radius = ringRect.size() * 0.5f;
    if (radius.x <= 0 || radius.y <= 0) return;
    vec2 v = clampToRing((pixel - ringRect.center()) / radius);
    if (axes == JoystickAxes::Horizontal) v.y = 0;
    if (axes == JoystickAxes::Vertical) v.x = 0;
    // Tested after the axis limit, so sideways movement can't lift a vertical stick out of its
    // dead zone.
    if (glm::length(v) < deadZone) v = vec2(0);
    pointerStick_ = v;
    show(v);
}

void Joystick::show(vec2 stick) {
    horizontal = stick.x;
    vertical = stick.y;
    RectTransform* h = handle.get();
    RectTransform* r = ring();
    if (!h || !r) return;
    // The handle moves in its parent's units; the ring's half size gives the reach.
    const vec2 reach = r->screenRect().size() * 0.5f * handleRange;
    const vec3 s = h->transform()->localScale();
    const vec2 f = h->frame().scale;
    // Pixels per parent unit: the frame's scale without the handle's own. At 2 pixels per unit,
    // half of a 100-pixel reach moves it 25 units; a zero scale leaves it centred.
    const vec2 perUnit{s.x != 0 ? f.x / s.x : 0, s.y != 0 ? f.y / s.y : 0};
    h->anchoredPosition = {perUnit.x != 0 ? stick.x * reach.x / perUnit.x : 0, perUnit.y != 0 ? stick.y * reach.y / perUnit.y : 0};
}

void Joystick::uiUpdate(float) {
    if (owned_) {
        show(pointerStick_);
        return;
    }
    vec2 v = simulated_;
    if (v == vec2(0)) v = clampToRing(glm::clamp(input().gamepadStick(), vec2(-1), vec2(1)));
    show(v);
}

}  // namespace engine
