#include "engine/ui/PointerRouter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

PointerRouter::PointerRouter(UiSystem& ui) : ui_(&ui) { pointers_.reserve(8); }

void PointerRouter::queueTap(vec2 pixel) { virtuals_.push_back({pixel, nullptr}); }

void PointerRouter::queueDirectTap(GameObject& object) { virtuals_.push_back({vec2(0), &object}); }

PointerRouter::Pointer* PointerRouter::findPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

PointerEvent PointerRouter::eventOf(const Pointer& p, vec2 delta) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    e.delta = delta;
    return e;
}

namespace {
// The nearest handler at or above an object that takes presses (or drags).
PointerHandler* handlerAbove(GameObject* go, bool forDrag) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        for (auto& comp : t->gameObject()->components()) {
            auto* h = dynamic_cast<PointerHandler*>(comp.get());
            if (!h || !h->isActiveAndEnabled()) continue;
            if (forDrag ? h->takesDrag() : h->takesPress()) return h;
        }
    }
    return nullptr;
}
}  // namespace

void PointerRouter::pointerDown(int id, vec2 pos) {
    if (findPointer(id)) pointerUp(id, pos, true);
    Pointer& p = pointers_.emplace_back();
    p.id = id;
    p.pressPosition = p.position = pos;
    GameObject* go = ui_->hitObject(pos);
    if (!go) return;
    p.onUi = true;
    PointerHandler* press = handlerAbove(go, false);
    PointerHandler* dragger = handlerAbove(go, true);
    p.press = press;
    p.dragger = dragger;
    p.pressedObject = press ? press->gameObject() : go;
    const PointerEvent e = eventOf(p, vec2(0));
    if (press) ui_->engine().call(*press, "pointerDown", [&] { press->pointerDown(e); });
    if (dragger && dragger->dragsAtOnce()) {
        // Sliders and the joystick follow the finger from the first touch.
        Pointer* again = findPointer(id);
        if (!again) return;
        again->dragging = true;
        if (dragger != press) ui_->engine().call(*dragger, "pointerDown", [&] { dragger->pointerDown(e); });
        ui_->engine().call(*dragger, "beginDrag", [&] { dragger->beginDrag(e); });
    }
}

void PointerRouter::pointerMove(int id, vec2 pos) {
    Pointer* p = findPointer(id);
    if (!p) return;
    const vec2 delta = pos - p->position;
    if (delta == vec2(0)) return;
    p->position = pos;
    if (!p->moved && glm::length(pos - p->pressPosition) > ui_->dragThreshold) {
        p->moved = true;
        PointerHandler* dragger = p->dragger.get();
        if (dragger && !p->dragging) {
            p->dragging = true;
            const PointerEvent e = eventOf(*p, delta);
            PointerHandler* press = p->press.get();
            if (press && press != dragger) {
                // The drag takes the pointer over: the press ends without a click.
                p->press = nullptr;
                ui_->engine().call(*press, "pointerCancel", [&] { press->pointerCancel(e); });
            }
            ui_->engine().call(*dragger, "beginDrag", [&] { dragger->beginDrag(e); });
        }
    }
    p = findPointer(id);
    if (p && p->dragging) {
        if (PointerHandler* dragger = p->dragger.get()) {
            const PointerEvent e = eventOf(*p, delta);
            ui_->engine().call(*dragger, "drag", [&] { dragger->drag(e); });
        }
    }
}

void PointerRouter::pointerUp(int id, vec2 pos, bool cancelled) {
    pointerMove(id, pos);
    Pointer* found = findPointer(id);
    if (!found) return;
    const Pointer p = *found;
    std::erase_if(pointers_, [&](const Pointer& q) { return q.id == id; });

    const PointerEvent e = eventOf(p, vec2(0));
    PointerHandler* dragger = p.dragger.get();
    if (p.dragging && dragger) ui_->engine().call(*dragger, "endDrag", [&] { dragger->endDrag(e); });
    PointerHandler* press = p.press.get();
    if (press) {
        if (cancelled) {
            ui_->engine().call(*press, "pointerCancel", [&] { press->pointerCancel(e); });
            return;
        }
        ui_->engine().call(*press, "pointerUp", [&] { press->pointerUp(e); });
    }
    if (cancelled) return;

    // A click: released over the element it was pressed on. Handlers that
    // drag at once (sliders, the joystick) count as clicked when released
    // without moving past the threshold.
    const bool draggedAway = p.moved && p.dragging && dragger != press;
    if (p.onUi) {
        GameObject* pressed = p.pressedObject.get();
        if (!pressed || draggedAway || p.moved) return;
        GameObject* now = ui_->hitObject(pos);
        if (!now || !now->transform().isChildOf(&pressed->transform())) return;
        if (press) ui_->engine().call(*press, "pointerClick", [&] { press->pointerClick(e); });
        ui_->tapObject(*pressed);
        return;
    }
    // Nothing of the UI was pressed: a tap may reach the world.
    if (p.moved) return;
    if (GameObject* world = ui_->raycast2D(pos)) ui_->tapObject(*world);
}

void PointerRouter::route() {
    // The devices as they are: while the game's input is blocked, what
    // covers it (an advert) is still pressed through the UI.
    const Input::Pointers in = ui_->engine().input().devicePointers();
    auto touchHeld = [&in](int id) {
        return std::any_of(in.touches.begin(), in.touches.end(), [id](const Touch& t) { return t.id == id; });
    };

    // The mouse's left button.
    const vec2 mouse = in.mouse;
    const bool down = in.leftDown, up = in.leftUp;
    const bool held = in.leftHeld;
    if (down && up && held) {
        // Released and pressed again within one frame.
        pointerUp(kMousePointer, mouse, false);
        pointerDown(kMousePointer, mouse);
    } else {
        if (down) pointerDown(kMousePointer, mouse);
        if (findPointer(kMousePointer)) pointerMove(kMousePointer, mouse);
        if (up) pointerUp(kMousePointer, mouse, false);
    }

    // Touches; one that began and ended between two frames arrives ended.
    for (const Touch& t : in.touches) {
        const bool known = findPointer(t.id) != nullptr;
        switch (t.phase) {
        case TouchPhase::Began:
            pointerDown(t.id, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!known) pointerDown(t.id, t.position);
            else pointerMove(t.id, t.position);
            break;
        case TouchPhase::Ended:
            if (!known) pointerDown(t.id, t.position);
            pointerUp(t.id, t.position, false);
            break;
        case TouchPhase::Cancelled:
            if (known) pointerUp(t.id, t.position, true);
            break;
        }
    }
    // Touches that vanished without ending (input reset on focus loss).
    for (size_t i = 0; i < pointers_.size();) {
        const int id = pointers_[i].id;
        if (id >= 0 && !touchHeld(id)) {
            pointerUp(id, pointers_[i].position, true);
            continue;
        }
        if (id == kMousePointer && !held && !up) {
            pointerUp(id, pointers_[i].position, true);
            continue;
        }
        ++i;
    }

    // The scenario runner's clicks and taps.
    std::vector<Virtual>& queued = virtualsNow_;
    queued.clear();
    queued.swap(virtuals_);
    for (const Virtual& v : queued) {
        if (v.directTap) {
            if (GameObject* go = v.directTap.get()) ui_->tapObject(*go);
            continue;
        }
        pointerDown(kVirtualPointer, v.position);
        pointerUp(kVirtualPointer, v.position, false);
    }
}

}  // namespace engine
