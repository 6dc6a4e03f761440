/*
 * Turns anchors, pivot, size and scale into a rectangle in the parent's units and a frame that
 * maps units to pixels. Each placement needs its parent's finished rectangle and frame, so refresh
 * collects the chain upwards and then places it from the top down.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

#include <vector>

namespace engine {

void RectTransform::place(const Rect& parentRect, const UiFrame& parentFrame) {
    const vec2 anchorLo = parentRect.min() + parentRect.size() * anchorMin;
    const vec2 anchorHi = parentRect.min() + parentRect.size() * anchorMax;
    const vec2 size = (anchorHi - anchorLo) + sizeDelta;
    // Across a parent from 0 to 200, with anchors and pivot 0.5, anchoredPosition 10 and sizeDelta
    // 100, the pivot lands at 110 and the left edge at 60.
    const vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition;
    localRect_ = {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};

    // Scaling about the pivot: own units map to the parent's as pivot + (p - pivot) * s.
    const vec3 s = transform()->localScale();
    frame_.scale = parentFrame.scale * vec2(s.x, s.y);
    // The offset keeps the pivot on its pixel at any scale: under a plain parent frame, pivot 110
    // and scale 2 give -110, so 110 stays at 110.
    frame_.offset = parentFrame.apply(pivotAt) - frame_.scale * pivotAt;
    screenRect_ = frame_.apply(localRect_);
}

void RectTransform::placeAt(const Rect& rect, const UiFrame& frame) {
    localRect_ = rect;
    frame_ = frame;
    screenRect_ = frame.apply(rect);
}

void RectTransform::stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->getComponent<Canvas>()) return c;
    return nullptr;
}

void RectTransform::refresh() {
    // The chain of rectangles from the canvas down to this one.
    std::vector<RectTransform*> chain;
    Canvas* canvas = nullptr;
    for (Transform* t = transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        // Tested before the push, so a RectTransform on the canvas object stays out of the chain;
        // the canvas area takes its place.
        if ((canvas = go->getComponent<Canvas>())) break;
        if (auto* rt = go->getComponent<RectTransform>()) chain.push_back(rt);
    }
    Rect parentRect;
    UiFrame parentFrame;
    if (canvas) {
        if (UiSystem* ui = engine().service<UiSystem>()) canvas->fit(ui->screenSize(), ui->safeArea(), ui->clearArea());
        parentRect = canvas->area();
        parentFrame.scale = vec2(canvas->screenScale());
        parentFrame.offset = canvas->screenOrigin();
    } else {
        const vec2 screen = input().screenSize();
        parentRect = {0, 0, screen.x, screen.y};
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->place(parentRect, parentFrame);
        parentRect = (*it)->localRect();
        parentFrame = (*it)->frame();
    }
}

}  // namespace engine
