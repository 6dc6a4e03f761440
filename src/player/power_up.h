#pragma once
// power_up: a pick-up that spins in place until the kitten walks into it:
// the sausage (opens the finish zone), a coin (one more for the result
// screen) or health (a full bar).

#include "engine/core/Reflect.h"
#include "engine/ui/UiImage.h"
#include "levels/level_finish.h"
#include "player/HP.h"

#include <string>

class power_up : public engine::Component {
public:
    std::string zn;                                 // the kind: "sausage", "COIN" or "HP", exactly
    engine::Ref<engine::GameObject> cat_sausage;    // the sausage shown on the kitten
    engine::Ref<engine::GameObject> smile_good;     // happy-face effect for the sausage
    engine::Ref<level_finish> finish;               // the level's finish zone
    engine::Ref<engine::GameObject> money_smile;    // effect for a coin; may be empty
    engine::Ref<engine::GameObject> hp_smile;       // effect for health
    engine::Ref<engine::UiImage> health;            // the health bar
    engine::Ref<HP> player;                         // the kitten's health

    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    void sausage();
    void coin();
    void hp();
};

template <>
inline void engine::registerType<power_up>() {
    engine::reflect<power_up>("power_up")
        .field("zn", &power_up::zn)
        .field("cat_sausage", &power_up::cat_sausage)
        .field("smile_good", &power_up::smile_good)
        .field("finish", &power_up::finish)
        .field("money_smile", &power_up::money_smile)
        .field("hp_smile", &power_up::hp_smile)
        .field("health", &power_up::health)
        .field("player", &power_up::player);
}
