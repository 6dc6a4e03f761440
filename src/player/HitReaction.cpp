/*
 * Polls the HP component every frame and turns a drop in its points into a timed material swap.
 * start() collects the renderers, beginFlash() saves each one's material in kept_ at the same
 * index, and endFlash() puts it back once update() has run flashLeft_ down. The last-life mark
 * follows the same points but runs on its own timer.
 */
#include "player/HitReaction.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <cmath>

void HitReaction::start() {
    if (engine::GameObject* b = body.get()) {
        std::vector<engine::MeshRenderer*> found;
        b->getComponentsInChildren<engine::MeshRenderer>(found, true);
        renderers_.reserve(found.size());
        for (engine::MeshRenderer* r : found) renderers_.emplace_back(r);
        kept_.resize(renderers_.size());
    }
    if (engine::GameObject* mark = lastLife.get()) mark->setActive(false);
}

void HitReaction::update() {
    HP* h = health.get();
    if (!h) return;
    const float dt = float(engine().time().deltaTime);
    // The first frame only records the points, since lastHp_ holds no real value yet.
    if (seen_ && h->hp < lastHp_) beginFlash();
    lastHp_ = h->hp;
    seen_ = true;
    if (flashLeft_ > 0) {
        flashLeft_ -= dt;
        if (flashLeft_ <= 0) endFlash();
    }
    if (engine::GameObject* mark = lastLife.get()) {
        const bool last = h->hp <= 0 && !h->ended;
        if (mark->activeSelf() != last) {
            mark->setActive(last);
            beat_ = 0;
        }
        if (last) {
            beat_ += dt;
            // The absolute sine peaks once per half turn: at 1.6 pulses per second the scale goes
            // from 1 to 1.15 and back every 0.625 s.
            const float s = 1 + 0.15f * std::abs(std::sin(3.14159265f * pulsesPerSecond * beat_));
            mark->transform().setLocalScale({s, s, 1});
        }
    }
}

void HitReaction::beginFlash() {
    if (!flash) return;
    // A second hit during a flash keeps the materials saved by the first.
    if (flashLeft_ <= 0)
        for (size_t i = 0; i < renderers_.size(); ++i)
            if (engine::MeshRenderer* r = renderers_[i].get()) {
                kept_[i] = r->material();
                r->setMaterial(flash);
            }
    // A hit during a flash restarts the full time.
    flashLeft_ = flashSeconds;
}

void HitReaction::endFlash() {
    flashLeft_ = 0;
    for (size_t i = 0; i < renderers_.size(); ++i)
        if (engine::MeshRenderer* r = renderers_[i].get()) {
            // Dressing the kitten in another fur meanwhile wins over the saved one.
            if (r->material() == flash) r->setMaterial(kept_[i]);
            kept_[i].reset();
        }
}
