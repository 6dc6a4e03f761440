#pragma once
// Damage: a prop that breaks when the paw hits it or the kitten runs into
// it: its fire shows, some objects swap, and it leaves its parent (so a
// Des_count there counts one prop fewer) and vanishes 5 s later.

#include "engine/core/Reflect.h"

#include <vector>

class Damage : public engine::Component {
public:
    engine::Ref<engine::GameObject> fire;              // shown when the prop breaks
    std::vector<engine::Ref<engine::GameObject>> off;  // hidden when it breaks
    std::vector<engine::Ref<engine::GameObject>> on;   // shown when it breaks

    void onCollisionEnter(const engine::Collision& collision) override;

    void des();
};

template <>
inline void engine::registerType<Damage>() {
    engine::reflect<Damage>("Damage")
        .field("fire", &Damage::fire)
        .field("off", &Damage::off)
        .field("on", &Damage::on)
        .method("des", &Damage::des);
}
