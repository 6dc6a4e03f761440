#pragma once
// HitReaction: what the player sees of the kitten's health besides the bar.
// A hit (its health points drop) flashes the kitten's body in the flash
// material for a moment; the model's hit animation squashes it meanwhile.
// While one more hit would end the game (no point left, still alive), the
// last-life mark pulses beside the empty bar, so an empty bar does not
// read as the end.

#include "engine/core/Reflect.h"
#include "engine/data/Material.h"
#include "engine/render/MeshRenderer.h"
#include "player/HP.h"

#include <memory>
#include <vector>

class HitReaction : public engine::Component {
public:
    engine::Ref<HP> health;                              // the kitten's health
    engine::Ref<engine::GameObject> body;                // the model whose renderers flash
    std::shared_ptr<const engine::Material> flash;       // drawn over the body while it flashes
    float flashSeconds = 0.15f;                          // how long a hit flashes
    engine::Ref<engine::GameObject> lastLife;            // the mark of the last life
    float pulsesPerSecond = 1.6f;                        // how fast the mark beats

    void start() override;
    void update() override;

    bool flashing() const { return flashLeft_ > 0; }

private:
    void beginFlash();
    void endFlash();

    std::vector<engine::Ref<engine::MeshRenderer>> renderers_;
    std::vector<std::shared_ptr<const engine::Material>> kept_;  // each renderer's own first material
    float flashLeft_ = 0;
    int lastHp_ = 0;
    bool seen_ = false;  // lastHp_ holds a value
    float beat_ = 0;
};

template <>
inline void engine::registerType<HitReaction>() {
    engine::reflect<HitReaction>("HitReaction")
        .field("health", &HitReaction::health)
        .field("body", &HitReaction::body)
        .field("flash", &HitReaction::flash)
        .field("flashSeconds", &HitReaction::flashSeconds)
        .field("lastLife", &HitReaction::lastLife)
        .field("pulsesPerSecond", &HitReaction::pulsesPerSecond);
}
