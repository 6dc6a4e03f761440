/*
 * Scrolls by changing the content's anchoredPosition, measuring in screen pixels and converting
 * back to the parent's units. Drags and the glide both go through moveContent, which keeps the
 * bounds; uiUpdate turns the pixels dragged into the glide's speed. syncedPosition_ remembers the
 * scroll position last set or read here, so beforeLayout can notice a value written from outside
 * and scroll to it.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Screen pixels per unit of the content's anchoredPosition.
vec2 parentScale(const RectTransform& content) {
    // The content's frame includes its own scale, but anchoredPosition is in parent units, so that
    // scale is divided out: frame 1 with own scale 0.5 gives 2. A zero scale yields 0, and callers
    // then skip the move.
    const vec3 s = content.transform()->localScale();
    const vec2 f = content.frame().scale;
    return {s.x != 0 ? f.x / s.x : 0, s.y != 0 ? f.y / s.y : 0};
}

// The allowed range of a content edge: [lo, hi] for its min coordinate.
void bounds(float contentMin, float contentSize, float viewMin, float viewSize, float& lo, float& hi) {
    if (contentSize > viewSize) {
        // Content 300 high in a view from 0 to 100 may have its bottom edge from -200 (top shown)
        // to 0 (bottom shown).
        lo = viewMin + viewSize - contentSize;
        hi = viewMin;
    } else {
        // Shorter content rests against the viewport's top (or left).
        lo = hi = viewMin + viewSize - contentSize;
    }
}
}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

void ScrollRect::onDisable() {
    if (RectTransform* v = view()) v->setClipsChildren(false);
    dragging_ = false;
    velocity_ = vec2(0);
    PointerHandler::onDisable();
}

vec2 ScrollRect::moveContent(vec2 delta) {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) return vec2(0);
    // Several moves can fall between two layouts, so both rectangles are brought up to date before
    // measuring.
    c->refresh();
    v->refresh();
    const Rect cr = c->screenRect(), vr = v->screenRect();
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    vec2 target = cr.min() + delta;
    float lo = 0, hi = 0;
    bounds(cr.x, cr.width, vr.x, vr.width, lo, hi);
    if (horizontal) target.x = std::clamp(target.x, std::min(lo, hi), std::max(lo, hi));
    bounds(cr.y, cr.height, vr.y, vr.height, lo, hi);
    if (vertical) target.y = std::clamp(target.y, std::min(lo, hi), std::max(lo, hi));
    const vec2 moved = target - cr.min();
    const vec2 k = parentScale(*c);
    if (k.x != 0) c->anchoredPosition.x += moved.x / k.x;
    if (k.y != 0) c->anchoredPosition.y += moved.y / k.y;
    c->refresh();
    // Also updates syncedPosition_; otherwise the next beforeLayout would take this move for an
    // outside write.
    readPosition();
    return moved;
}

void ScrollRect::readPosition() {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) return;
    const Rect cr = c->screenRect(), vr = v->screenRect();
    // With the view at 0 and 100 high, content 300 high at -150 gives 150 / 200 = 0.75.
    if (cr.height > vr.height + 1e-3f) verticalNormalizedPosition = std::clamp((vr.y - cr.y) / (cr.height - vr.height), 0.0f, 1.0f);
    syncedPosition_ = verticalNormalizedPosition;
}

void ScrollRect::setVerticalNormalizedPosition(float n) {
    n = std::clamp(std::isfinite(n) ? n : 1.0f, 0.0f, 1.0f);
    RectTransform* c = content.get();
    RectTransform* v = view();
    verticalNormalizedPosition = n;
    syncedPosition_ = n;
    if (!c || !v) return;
    c->refresh();
    v->refresh();
    const Rect cr = c->screenRect(), vr = v->screenRect();
    if (cr.height <= vr.height) return;
    const float targetY = vr.y - n * (cr.height - vr.height);
    const float k = parentScale(*c).y;
    if (k != 0) c->anchoredPosition.y += (targetY - cr.y) / k;
    c->refresh();
    verticalNormalizedPosition = n;
    syncedPosition_ = n;
    velocity_.y = 0;
}

void ScrollRect::beginDrag(const PointerEvent& e) {
    // The first pointer keeps the drag; a second one is ignored until it ends.
    if (dragging_) return;
    dragging_ = true;
    draggedBy_ = e.pointerId;
    velocity_ = vec2(0);
    dragMoved_ = vec2(0);
}

void ScrollRect::drag(const PointerEvent& e) {
    if (!dragging_ || e.pointerId != draggedBy_) return;
    // Counts the movement made, not the one asked for, so pulling against an end builds up no
    // glide speed.
    dragMoved_ += moveContent(e.delta);
}

void ScrollRect::endDrag(const PointerEvent& e) {
    if (e.pointerId == draggedBy_) dragging_ = false;
}

void ScrollRect::beforeLayout() {
    if (RectTransform* v = view()) v->setClipsChildren(clip);
    if (verticalNormalizedPosition != syncedPosition_) setVerticalNormalizedPosition(verticalNormalizedPosition);
}

void ScrollRect::afterLayout() {
    if (!dragging_ && glm::length(velocity_) == 0) readPosition();
}

void ScrollRect::uiUpdate(float dt) {
    if (dt <= 0) return;
    if (dragging_) {
        // The glide speed is that of the last frame of the drag.
        velocity_ = dragMoved_ / dt;
        // Emptied each frame, so a pointer held still brings the speed to zero before its release.
        dragMoved_ = vec2(0);
        return;
    }
    if (!inertia) velocity_ = vec2(0);
    // The decay below only approaches zero, so under one pixel per second counts as stopped.
    if (glm::length(velocity_) < 1) {
        velocity_ = vec2(0);
        return;
    }
    const vec2 moved = moveContent(velocity_ * dt);
    // Hitting an end stops the glide along that axis.
    const vec2 wanted = velocity_ * dt;
    if (std::abs(moved.x) + 1e-3f < std::abs(wanted.x)) velocity_.x = 0;
    if (std::abs(moved.y) + 1e-3f < std::abs(wanted.y)) velocity_.y = 0;
    // Raising to the power dt makes the decay independent of frame rate: at 0.135, two half-second
    // steps of about 0.367 leave 0.135.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
}

}  // namespace engine
