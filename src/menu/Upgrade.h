#pragma once
// Upgrade: the upgrade panel. Health and speed go up one step at a time,
// each step doubling the next one's price; speed bought with coins stops at
// 5, health never does. The kitten's health and speed in the levels follow
// StaticValues.HP and Speed.

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

class Upgrade : public engine::Component {
public:
    engine::Ref<engine::Text> healthCostText;  // Price:25, ...
    engine::Ref<engine::Text> speedCostText;   // Price:50, ... or MAXIMUM

    static constexpr int kBoughtSpeedLimit = 4;  // a speed above this is no longer sold

    void update() override;

    void UpgradeHealth();
    void UpgradeSpeed();
};

template <>
inline void engine::registerType<Upgrade>() {
    engine::reflect<Upgrade>("Upgrade")
        .field("healthCostText", &Upgrade::healthCostText)
        .field("speedCostText", &Upgrade::speedCostText)
        .method("UpgradeHealth", &Upgrade::UpgradeHealth)
        .method("UpgradeSpeed", &Upgrade::UpgradeSpeed);
}
