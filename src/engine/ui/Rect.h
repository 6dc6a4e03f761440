#pragma once
// Rect: an axis-aligned rectangle given by its bottom-left corner and its
// size. The UI uses it in screen pixels (origin at the bottom left, y up,
// as engine Input reports pointers) and in canvas units.

#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

struct Rect {
    float x = 0;       // left edge
    float y = 0;       // bottom edge
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect fromMinMax(vec2 min, vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    vec2 min() const { return {x, y}; }
    vec2 max() const { return {x + width, y + height}; }
    vec2 size() const { return {width, height}; }
    vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }

    // Edges count as inside, so a point on the border of two touching
    // rectangles hits both and the topmost wins. A rectangle of no width or
    // no height (a panel folded flat) contains nothing, not even its edge.
    bool contains(vec2 p) const {
        return !empty() && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // The overlap of both; empty (zero size) when they do not meet.
    Rect intersect(const Rect& o) const {
        vec2 lo = glm::max(min(), o.min());
        vec2 hi = glm::max(lo, glm::min(max(), o.max()));
        return fromMinMax(lo, hi);
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
