#include "player/SightFade.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>

using namespace engine;

bool SightFade::segmentMeetsBox(vec3 a, vec3 b, float r, vec3 lo, vec3 hi) {
    lo -= vec3(r);
    hi += vec3(r);
    // Slabs: the part of the segment inside each pair of faces, intersected.
    const vec3 d = b - a;
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - a[i]) / d[i], t1 = (hi[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

SightFade::SightFade() {
    // Room for more than a camera ever has in its way at once, so a frame never grows them.
    faded_.reserve(32);
    blocking_.reserve(32);
}

void SightFade::update(Engine& engine, vec3 eye, vec3 aim, const Transform* target, const Style& style, float dt) {
    RenderWorld* world = engine.service<RenderWorld>();
    if (!world) return;
    const float opacity = std::clamp(style.opacity, 0.0f, 1.0f);
    const float step = style.seconds > 0 ? (1 - opacity) * dt / style.seconds : 1;

    blocking_.clear();
    // The line stops short of the kitten by its own radius, so what the
    // kitten brushes against (a wall it walks along) is not taken for a blocker.
    const vec3 toAim = aim - eye;
    const float length = glm::length(toAim);
    if (length > style.radius * 2) {
        const vec3 end = aim - toAim / length * style.radius;
        for (MeshRenderer* r : world->renderers()) {
            vec3 lo, hi;
            r->worldBounds(lo, hi);
            if (!segmentMeetsBox(eye, end, style.radius, lo, hi)) continue;
            // The kitten is inside it (a floor volume, a room's trigger): it hides nothing.
            if (glm::all(glm::greaterThanEqual(aim, lo)) && glm::all(glm::lessThanEqual(aim, hi))) continue;
            if (target && r->transform()->isChildOf(target)) continue;
            blocking_.push_back(r);
        }
    }

    for (MeshRenderer* r : blocking_) {
        if (r->fade > opacity) r->fade = std::max(opacity, r->fade - step);
        if (std::none_of(faded_.begin(), faded_.end(), [r](const Ref<MeshRenderer>& f) { return f.get() == r; }))
            faded_.emplace_back(r);
    }
    std::erase_if(faded_, [&](const Ref<MeshRenderer>& f) {
        MeshRenderer* r = f.get();
        if (!r) return true;
        if (std::find(blocking_.begin(), blocking_.end(), r) != blocking_.end()) return false;
        r->fade = std::min(1.0f, r->fade + step);
        return r->fade >= 1;
    });
}

void SightFade::clear() {
    for (const Ref<MeshRenderer>& f : faded_)
        if (MeshRenderer* r = f.get()) r->fade = 1;
    faded_.clear();
}
